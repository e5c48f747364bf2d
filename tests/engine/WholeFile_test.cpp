#include "WholeFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ParticleSystem.h"
#include "engine/PngHeader.h"
#include "engine/SoundHeader.h"
#include "engine/TestPlatform.h"
#include "support/FifoWatchdog.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
protected:
    WholeFileTest() : dir_(fs::temp_directory_path() / ("whole_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~WholeFileTest() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }
    // A file of `size` bytes that takes no room on disk.
    std::string sparse(const char* name, uint64_t size) const {
        std::ofstream(path(name)).close();
        fs::resize_file(path(name), size);
        return path(name);
    }

    fs::path dir_;
};

// A FIFO without a writer blocked the start for ever; a link to /dev/zero
// was read without end.
TEST_F(WholeFileTest, ReadsOnlyRegularFilesWithinTheirCap) {
    std::ofstream(path("ten")) << "0123456789";
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_directory(path("folder"));
    fs::create_symlink("/dev/zero", path("zero"));
    fs::create_symlink(path("ten"), path("link"));
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const struct {
        std::string path;
        uint64_t cap;
        const char* problem;  // null: read
    } cases[] = {
        {path("ten"), 10, nullptr},
        {path("link"), 10, nullptr},  // a link to a regular file is read
        {path("ten"), 9, "file too large for a sound (10 bytes, at most 9)"},
        {path("fifo"), 10, "a FIFO, not a regular file"},
        {path("folder"), 10, "a folder, not a regular file"},
        {path("zero"), 10, "a device, not a regular file"},
        {path("socket"), 10, "cannot open the file"},  // sockets do not open as files
        {path("missing"), 10, "cannot open the file"},
    };
    const FifoWatchdog watchdog({path("fifo")});
    const auto began = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string bytes = "left over", error;
        EXPECT_EQ(ReadWholeFile(c.path, c.cap, "sound", bytes, error), c.problem == nullptr);
        if (c.problem) {
            EXPECT_EQ(error, c.problem);
            EXPECT_TRUE(bytes.empty());
        } else {
            EXPECT_EQ(bytes, "0123456789");
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << "no wait";
    close(sock);
}

// Each kind is refused past its own cap without being read: descriptions
// past 1 MiB, sounds past 64 MiB, pictures past 256 MiB.
TEST_F(WholeFileTest, EachKindOfAssetHasACapThatFitsIt) {
    std::string bytes, error;
    EXPECT_FALSE(SoundHeader::checkFile(sparse("big.wav", (64u << 20) + 1), bytes, error));
    EXPECT_NE(error.find("too large for a sound"), std::string::npos) << error;
    PngHeader header;
    EXPECT_FALSE(PngHeader::readFile(sparse("big.png", (256u << 20) + 1), header, error));
    EXPECT_NE(error.find("too large for a picture"), std::string::npos) << error;

    test::TestPlatform platform;
    Platform::current().assetRoot = dir_.string();
    sparse("big.plist", (1u << 20) + 1);
    ParticleSystem::create("big.plist");
    const auto errors = platform.observer.with("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("too large for a particle description"), std::string::npos)
        << errors[0];
    // At its cap a description is read (and here found damaged).
    sparse("full.plist", 1u << 20);
    ParticleSystem::create("full.plist");
    EXPECT_NE(platform.observer.with("error").back().find("cannot parse"), std::string::npos);
}

}  // namespace
}  // namespace eng
