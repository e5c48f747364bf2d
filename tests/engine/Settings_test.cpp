#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestPlatform.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        char pattern[] = "/tmp/clueline-settings-XXXXXX";
        folder = mkdtemp(pattern);
    }
    ~SettingsTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void writeText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TestPlatform platform;
    Settings& store = Settings::instance();
    std::string folder;
};

TEST_F(SettingsTest, EachWriteIsOnDiskAtOnceAndReadsBackInTheNextRun) {
    const std::string path = folder + "/deep/er/store.txt";  // folders made as needed
    store.open(path);
    EXPECT_EQ(store.getInteger("L2"), 0);
    store.setInteger("L2", 1);
    store.setInteger("get_Hints", -3);
    EXPECT_EQ(readText(path), "L2\t1\nget_Hints\t-3\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    store.flush();
    store.closeForTests();
    store.open(path);
    EXPECT_EQ(store.getInteger("L2"), 1);
    EXPECT_EQ(store.getInteger("get_Hints"), -3);
    EXPECT_EQ(store.getInteger("L6"), 0);
    EXPECT_EQ(platform.observer.lines,
              (std::vector<std::string>{"store L2 1", "store get_Hints -3", "flush"}));
}

TEST_F(SettingsTest, ADamagedFileKeepsWhatCanBeReadWithOneErrorLine) {
    const std::string path = folder + "/store.txt";
    writeText(path, "L2\t1\ngarbage line\nL3\tx7\nL4\t99999999999\nL5\t2");  // cut short
    store.open(path);
    EXPECT_EQ(store.getInteger("L2"), 1);
    EXPECT_EQ(store.getInteger("L3"), 0);
    EXPECT_EQ(store.getInteger("L4"), 0);
    EXPECT_EQ(store.getInteger("L5"), 2);
    EXPECT_EQ(platform.observer.with("error").size(), 1u);
}

TEST_F(SettingsTest, AMissingFileIsAnEmptyStoreWithoutError) {
    store.open(folder + "/none.txt");
    EXPECT_EQ(store.getInteger("L2"), 0);
    EXPECT_TRUE(platform.observer.lines.empty());
}

TEST_F(SettingsTest, AnUnwritableFileLogsOneLineAndKeepsTheValueInMemory) {
    writeText(folder + "/blocker", "a file where a folder should be\n");
    store.open(folder + "/blocker/store.txt");
    platform.observer.lines.clear();  // reading it failed too, with its own line
    store.setInteger("L3", 1);
    store.setInteger("L4", 2);
    store.setInteger("L3", 3);
    EXPECT_EQ(store.getInteger("L3"), 3);
    EXPECT_EQ(store.getInteger("L4"), 2);
    EXPECT_EQ(platform.observer.with("error").size(), 1u);
    EXPECT_EQ(platform.observer.with("store"),
              (std::vector<std::string>{"store L3 1", "store L4 2", "store L3 3"}));
}

TEST_F(SettingsTest, AnEmptyPathKeepsTheStoreInMemoryOnly) {
    store.open("");
    store.setInteger("L2", 4);
    EXPECT_EQ(store.getInteger("L2"), 4);
    EXPECT_TRUE(platform.observer.with("error").empty());
}

}  // namespace
}  // namespace eng::test
