// The settings write stopped at every one of its system calls, by a crash
// (nothing after it happens, a write cut in half) or by one failing call:
// the file holds the old store or the new one, never a damaged or lost one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestPlatform.h"
#include "engine/Settings.h"
#include "support/FaultyFiles.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "L2\t1\nget_Hints\t3\n";
const std::string kNew = "L2\t1\nL3\t1\nget_Hints\t3\n";

class SettingsCrashPointTest : public ::testing::Test {
protected:
    SettingsCrashPointTest() {
        char pattern[] = "/tmp/clueline-crash-XXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/settings.txt";
    }
    ~SettingsCrashPointTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string fileText() {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The old store on disk, opened; then the write of L3 stopped at `call`.
    // -1: not stopped. Returns the number of calls the write made.
    size_t writeStoppedAt(int call, FaultyFiles::Mode mode) {
        for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
        std::ofstream(path, std::ios::binary) << kOld;
        FaultyFiles files;
        store.open(path);
        platform.observer.lines.clear();
        files.faultAt(call, mode);
        store.setInteger("L3", 1);
        return files.calls().size();
    }
    bool onlyTheStoreIsLeft() {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator()) == 1;
    }

    TestPlatform platform;
    Settings& store = Settings::instance();
    std::string folder, path;
};

TEST_F(SettingsCrashPointTest, EveryStopLeavesTheOldStoreOrTheNewOne) {
    const size_t calls = writeStoppedAt(-1, FaultyFiles::Mode::Fail);
    ASSERT_EQ(fileText(), kNew);
    ASSERT_GE(calls, 8u);
    int crashRuns = 0, faultRuns = 0, oldAfterFault = 0;
    for (int k = 0; k < int(calls); ++k) {
        SCOPED_TRACE("stopped at call " + std::to_string(k));
        writeStoppedAt(k, FaultyFiles::Mode::Crash);
        ++crashRuns;
        const std::string afterCrash = fileText();
        EXPECT_TRUE(afterCrash == kOld || afterCrash == kNew) << afterCrash;
        store.open(path);  // the next run reads what the crash left
        EXPECT_EQ(store.getInteger("L2"), 1);
        EXPECT_EQ(store.getInteger("get_Hints"), 3);

        writeStoppedAt(k, FaultyFiles::Mode::Fail);
        ++faultRuns;
        const std::string afterFault = fileText();
        EXPECT_TRUE(afterFault == kOld || afterFault == kNew) << afterFault;
        EXPECT_EQ(store.getInteger("L3"), 1);  // kept in memory either way
        EXPECT_TRUE(onlyTheStoreIsLeft());     // a failed write cleans up after itself
        // A write that did not reach the disk says so, once.
        const size_t errors = platform.observer.with("error").size();
        EXPECT_EQ(errors, afterFault == kOld ? 1u : 0u);
        oldAfterFault += afterFault == kOld;
    }
    EXPECT_GT(oldAfterFault, 0);
    std::printf("settings crash points: %zu calls per write, %d crash runs, %d fault runs\n", calls,
                crashRuns, faultRuns);
}

// A crash can leave the new file under its temp name; the next run's first
// write takes it away.
TEST_F(SettingsCrashPointTest, TheNextWriteRemovesWhatAStoppedOneLeft) {
    const size_t calls = writeStoppedAt(-1, FaultyFiles::Mode::Fail);
    int leftSomething = 0;
    for (int k = 0; k < int(calls); ++k) {
        SCOPED_TRACE("stopped at call " + std::to_string(k));
        writeStoppedAt(k, FaultyFiles::Mode::Crash);
        leftSomething += !onlyTheStoreIsLeft();
        store.open(path);
        store.setInteger("L4", 1);
        EXPECT_TRUE(onlyTheStoreIsLeft());
        EXPECT_NE(fileText().find("L4\t1\n"), std::string::npos);
    }
    EXPECT_GT(leftSomething, 0);
}

TEST_F(SettingsCrashPointTest, TheNewFileIsOnDiskBeforeItReplacesTheOld) {
    FaultyFiles files;
    std::ofstream(path, std::ios::binary) << kOld;
    store.open(path);
    files.faultAt(-1, FaultyFiles::Mode::Fail);
    store.setInteger("L3", 1);
    const std::vector<std::string>& c = files.calls();
    const auto write = std::find(c.begin(), c.end(), "write");
    const auto rename = std::find(c.begin(), c.end(), "rename");
    ASSERT_NE(rename, c.end());
    EXPECT_NE(std::find(write, rename, "fsync"), rename);
    EXPECT_NE(std::find(rename, c.end(), "fsync"), c.end());  // the folder, after
}

}  // namespace
}  // namespace eng::test
