/*
 * Drives the store of named integers through real files in a temporary folder and checks both what
 * getInteger returns and the bytes left on disk. Tests open a path, write through setInteger, then
 * read the file directly or reopen it as a later run would. The observer's lines tell how many
 * errors were reported along the way. Where the system would not fail on demand, FaultyFiles or
 * replaced FileOps calls make an open, a read or a lock fail. The Settings instance is shared by
 * the whole process, so TestPlatform's destructor closes it between tests.
 */
#include "engine/Settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestPlatform.h"
#include "support/FaultyFiles.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        // mkdtemp overwrites the X's in place, so this must be a writable array; the string takes
        // its copy before the array goes out of scope.
        char pattern[] = "/tmp/clueline-settings-XXXXXX";
        folder = mkdtemp(pattern);
    }
    ~SettingsTest() override {
        // With an error_code a failed removal does not throw, which in a destructor would end the
        // whole test run.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // bytes are there for the next line; binary mode keeps "\r\n" as given.
    void writeText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file reads as "", just like an empty one, so tests that care about existence ask
    // the file system instead.
    std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Directory order is unspecified, hence the sort. Comparing the full list also exposes a temp
    // file left behind.
    std::vector<std::string> filesIn(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before the other members and so destroyed last: the folder is already removed when
    // its destructor closes the store.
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
    // Read before flush is called, so the bytes must come from setInteger itself.
    EXPECT_EQ(readText(path), "L2\t1\nget_Hints\t-3\n");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    store.flush();
    // Closing and reopening stands for a new run: the values below have to come from the file.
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
    // Three lines are bad: one has no tab, "x7" is no number, and 99999999999 exceeds a 32-bit int
    // (at most 2147483647). "L5\t2" lacks its newline but still counts.
    writeText(path, "L2\t1\ngarbage line\nL3\tx7\nL4\t99999999999\nL5\t2");  // cut short
    store.open(path);
    EXPECT_EQ(store.getInteger("L2"), 1);
    EXPECT_EQ(store.getInteger("L3"), 0);
    EXPECT_EQ(store.getInteger("L4"), 0);
    EXPECT_EQ(store.getInteger("L5"), 2);
    EXPECT_EQ(platform.observer.with("error").size(), 1u);
}

TEST_F(SettingsTest, WhatIsPlainlyMeantIsReadAndWhatIsNotSurvivesTheNextWrite) {
    const std::string path = folder + "/store.txt";
    // A byte order mark, a carriage return and blanks around a number are tolerated. "L5\t" has no
    // value and "odd line" no tab, so those two are the unreadable ones.
    writeText(path, "\xEF\xBB\xBFL2\t1\r\nL3\t1003 \nL4\t 7\nL5\t\nodd line\n");
    store.open(path);
    EXPECT_EQ(store.getInteger("L2"), 1);
    EXPECT_EQ(store.getInteger("L3"), 1003);
    EXPECT_EQ(store.getInteger("L4"), 7);
    EXPECT_EQ(platform.observer.with("error").size(), 1u);  // the two lines it cannot read
    store.setInteger("L6", 1);
    // The rewrite drops the mark, the "\r" and the blanks, puts the readable keys first, and
    // carries the unreadable lines over unchanged after them.
    EXPECT_EQ(readText(path), "L2\t1\nL3\t1003\nL4\t7\nL6\t1\nL5\t\nodd line\n");
}

// Root reads every file, so the refusals come from the file layer.
TEST_F(SettingsTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    const std::string path = folder + "/store.txt";
    const std::string before = "L2\t1\nL3\t1\n";
    for (const bool failRead : {false, true}) {
        SCOPED_TRACE(failRead ? "read fails" : "open refused");
        writeText(path, before);
        platform.observer.lines.clear();
        FaultyFiles files;
        if (failRead)
            files.failReads(EIO);
        else
            files.refuseOpen(path, EACCES);
        store.open(path);
        // Not saving means later values live in memory alone; writing them out would replace
        // contents that were never read.
        EXPECT_FALSE(store.isSaving());
        store.setInteger("get_Hints", 2);
        store.setInteger("L4", 1);
        EXPECT_EQ(store.getInteger("L4"), 1);
        EXPECT_EQ(readText(path), before);
        // One line covers the failed open and both setInteger calls after it.
        EXPECT_EQ(platform.observer.with("error").size(), 1u);
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"store.txt"});
    }
}

TEST_F(SettingsTest, SpecialFilesAndHugeFilesAreRefusedAtOnce) {
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = folder + "/huge.txt";
    writeText(huge, std::string(Settings::kMaxFileBytes + 1, '7'));
    for (const std::string& path : {fifo, std::string("/dev/zero"), huge}) {
        SCOPED_TRACE(path);
        platform.observer.lines.clear();
        bool done = false;
        // Opened on a second thread, so that a blocked open becomes a test failure instead of a
        // hang. The loop below waits up to 500 x 10 ms, or 5 seconds.
        std::thread opening([&] {
            store.open(path);
            done = true;
        });
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {  // a reader blocked on the FIFO: let it go, then fail
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << "opening the store did not return";
        }
        opening.join();
        EXPECT_FALSE(store.isSaving());
        store.setInteger("L2", 1);
        EXPECT_EQ(store.getInteger("L2"), 1);
        EXPECT_EQ(platform.observer.with("error").size(), 1u);
    }
    // The setInteger after each refusal must not have replaced the file or the FIFO with a new
    // store.
    EXPECT_EQ(fs::file_size(huge), Settings::kMaxFileBytes + 1);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(SettingsTest, TwoGamesOnOneStoreKeepEachOthersValues) {
    const std::string path = folder + "/store.txt";
    Settings other;
    store.open(path);
    other.open(path);
    // Both stores were opened before the file existed, so neither has the other's key in memory.
    // The last write keeps L3 only if it takes in what is on disk first.
    store.setInteger("L2", 1);
    other.setInteger("L3", 1);
    store.setInteger("get_Hints", 4);
    EXPECT_EQ(readText(path), "L2\t1\nL3\t1\nget_Hints\t4\n");
    EXPECT_TRUE(platform.observer.with("error").empty());
}

TEST_F(SettingsTest, TwoProcessesWritingAtOnceLoseNothing) {
    const std::string path = folder + "/store.txt";
    constexpr int kKeys = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            Settings own;
            own.open(path);
            for (int k = 0; k < kKeys; ++k)
                own.setInteger("p" + std::to_string(c) + "_" + std::to_string(k), k);
            // _exit skips destructors, so the child does not delete the folder its parent still
            // uses. The exit status is how the child's result reaches the parent.
            _exit(own.isSaving() ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    store.open(path);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(store.getInteger("p" + std::to_string(c) + "_" + std::to_string(k)), k);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"store.txt"});
    EXPECT_TRUE(platform.observer.with("error").empty());
}

TEST_F(SettingsTest, LinksAreFollowedOnlyWhereTheStoreIsOneAndTheModeStays) {
    const std::string victim = folder + "/victim.txt";
    writeText(victim, "precious\n");
    const std::string target = folder + "/real.txt";
    writeText(target, "L2\t1\n");
    // An owner-only mode, so a replacement file created with wider default permissions would show.
    chmod(target.c_str(), 0600);
    const std::string path = folder + "/store.txt";
    fs::create_symlink("real.txt", path);
    fs::create_symlink(victim, path + ".tmp");  // where a fixed temp name would be
    store.open(path);
    store.setInteger("L3", 1);
    // Renaming a new file onto the path itself would turn the link into a plain file; the write
    // has to land on the link's target.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(readText(target), "L2\t1\nL3\t1\n");
    EXPECT_EQ(readText(victim), "precious\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// What an interrupted write leaves: "<store>.tmp.<pid>.<n>". Only those go,
// and only when no writer holds them; links are never followed.
TEST_F(SettingsTest, AWriteRemovesTheTempFilesOfInterruptedWritesAndNothingElse) {
    const std::string path = folder + "/settings.txt";
    writeText(path, "L2\t1002\n");
    for (const char* stale : {"settings.txt.tmp.99999.1", "settings.txt.tmp.1.22"})
        writeText(folder + "/" + stale, "L2\t1002\n");
    // Near misses of the pattern: a number missing or empty, a sign, a stray letter, a third part,
    // a suffix, or another store's name.
    const std::vector<std::string> others = {"settings.txt.tmp.1",    "settings.txt.tmp.1.2x",
                                             "settings.txt.tmp..1",   "settings.txt.tmp.1.",
                                             "settings.txt.tmp.-1.2", "settings.txt.tmp.1.2.3",
                                             "settings.txt.tmp.+1.2", "other.txt.tmp.1.2",
                                             "xsettings.txt.tmp.1.2", "settings.txt.tmp.1.2.bak"};
    for (const std::string& name : others) writeText(folder + "/" + name, "not ours\n");
    const std::string victim = folder + "/victim.txt";
    writeText(victim, "precious\n");
    // This link and the folder below have matching names, but neither is a regular file, so both
    // must stay.
    fs::create_symlink(victim, folder + "/settings.txt.tmp.5.5");
    fs::create_directory(folder + "/settings.txt.tmp.6.6");
    writeText(folder + "/settings.txt.tmp.6.6/inside", "kept\n");
    const std::string held = folder + "/settings.txt.tmp.7.7";  // a live writer's
    writeText(held, "L2\t1002\n");
    // flock belongs to the open file description, so this lock conflicts with a second open of the
    // file even within the same process, as a live writer's would.
    const int writer = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);

    store.open(path);
    store.setInteger("L3", 1003);
    ::close(writer);

    std::vector<std::string> left = others;
    for (const char* name : {"settings.txt", "settings.txt.tmp.5.5", "settings.txt.tmp.6.6",
                             "settings.txt.tmp.7.7", "victim.txt"})
        left.push_back(name);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(filesIn(folder), left);
    EXPECT_EQ(readText(victim), "precious\n");
    EXPECT_EQ(readText(folder + "/settings.txt.tmp.6.6/inside"), "kept\n");
    EXPECT_EQ(readText(path), "L2\t1002\nL3\t1003\n");
    EXPECT_TRUE(platform.observer.with("error").empty());
}

// A game whose folder could not be locked is caught in the middle of its
// write by another game's write: the temp file it is writing is not taken
// for a leftover, so its write still lands (last writer wins without a lock).
TEST_F(SettingsTest, ATempFileBeingWrittenIsNotRemoved) {
    const std::string path = folder + "/store.txt";
    // Static, so that the lambdas below can reach them without captures; they are reset here
    // because they outlive one run of the test.
    static Settings* other;
    static bool folderLockRefused, interrupted;
    Settings second;
    other = &second;
    folderLockRefused = interrupted = false;
    store.open(path);
    second.open(path);
    // Declared after second and so destroyed before it: the system calls are back before other is
    // left pointing at a dead object.
    struct Restore {
        ~Restore() { FileOps::current() = FileOps::system(); }
    } restore;
    FileOps& ops = FileOps::current();
    // Refuses just the first lock on a folder, which is the one store asks for. Later folder locks
    // and those on temp files are real.
    ops.flock = [](int fd, int op) {
        struct stat st;
        if (folderLockRefused || fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))
            return ::flock(fd, op);
        folderLockRefused = true;
        return errno = ENOLCK, -1;
    };
    ops.fsync = [](int fd) {
        if (!interrupted) {
            // Set before the nested write, whose own fsync would otherwise start another one
            // without end.
            interrupted = true;
            other->setInteger("L4", 1004);
        }
        return ::fsync(fd);
    };
    store.setInteger("L3", 1003);
    EXPECT_TRUE(interrupted);
    // L4 is gone because store's write, finishing last, did not include it. Had second removed the
    // temp file, L3 would be missing instead.
    EXPECT_EQ(readText(path), "L3\t1003\n");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"store.txt"});
    EXPECT_TRUE(platform.observer.with("error").empty());
}

// A store at the read's size limit, then one more key: the file the write
// leaves is one the next run reads, and no value is lost on the way.
TEST_F(SettingsTest, AWriteNeverMakesAFileTheReadRefuses) {
    const std::string path = folder + "/store.txt";
    const std::string values = "L2\t1002\nget_Hints\t2\n";
    // A store filled to exactly the limit with numbered lines, the last one
    // padded to fit.
    const auto fullStore = [&](const std::string& before, const std::string& after) {
        std::string text = values;
        int n = 100000;
        // Stopping within 64 bytes of the limit leaves room for the last line, so the unsigned pad
        // cannot wrap. With six-digit numbers a damaged line takes 20 bytes: at least 45 remain,
        // and pad is at least 25.
        while (text.size() + 64 < Settings::kMaxFileBytes)
            text += before + std::to_string(n++) + after + "\n";
        const std::string last = std::to_string(n) + after + "\n";
        const size_t pad = Settings::kMaxFileBytes - text.size() - before.size() - last.size();
        return text + before + std::string(pad, 'x') + last;
    };
    struct Case {
        const char* what;
        std::string before;
        bool written;  // else the write is refused and the file left as it was
    };
    // Damaged lines may be dropped to make room, but other keys hold values, so there the write is
    // refused.
    for (const Case& c : {Case{"damaged lines", fullStore("damaged line ", ""), true},
                          Case{"other keys", fullStore("key", "\t1"), false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.before.size(), Settings::kMaxFileBytes);
        writeText(path, c.before);
        store.open(path);
        // Reading damaged lines reports an error too; clearing here leaves the write's own to be
        // counted.
        platform.observer.lines.clear();
        store.setInteger("L3", 1003);
        EXPECT_EQ(platform.observer.with("error").size(), 1u);
        EXPECT_EQ(store.getInteger("L3"), 1003);
        const std::string after = readText(path);
        EXPECT_LE(after.size(), Settings::kMaxFileBytes);
        if (c.written) {
            EXPECT_TRUE(after.starts_with("L2\t1002\nL3\t1003\nget_Hints\t2\n"));
            // The new line "L3\t1003\n" needs 8 bytes, so dropping one 20-byte line is enough and
            // the second oldest stays.
            EXPECT_EQ(after.find("damaged line 100000\n"), std::string::npos) << "oldest";
            EXPECT_NE(after.find("damaged line 100001\n"), std::string::npos);
            // Searching from size - 2 skips the final newline and finds the one before it, so this
            // compares the whole padded last line.
            EXPECT_TRUE(c.before.ends_with(after.substr(after.rfind('\n', after.size() - 2))));
        } else {
            EXPECT_TRUE(after == c.before);
        }
        store.closeForTests();
        store.open(path);
        EXPECT_TRUE(store.isSaving());
        EXPECT_EQ(store.getInteger("L2"), 1002);
        EXPECT_EQ(store.getInteger("get_Hints"), 2);
        // After a refused write the new value was in memory only, so a reopened store gives 0.
        EXPECT_EQ(store.getInteger("L3"), c.written ? 1003 : 0);
        store.closeForTests();
    }
}

TEST_F(SettingsTest, TheFolderIsMadeAtTheFirstWriteNotAtOpen) {
    const std::string path = folder + "/deep/store.txt";
    store.open(path);
    EXPECT_EQ(store.getInteger("L2"), 0);
    EXPECT_FALSE(fs::exists(folder + "/deep"));
    store.setInteger("L2", 1);
    EXPECT_EQ(readText(path), "L2\t1\n");
}

TEST_F(SettingsTest, AMissingFileIsAnEmptyStoreWithoutError) {
    store.open(folder + "/none.txt");
    EXPECT_EQ(store.getInteger("L2"), 0);
    EXPECT_TRUE(platform.observer.lines.empty());
}

TEST_F(SettingsTest, AnUnwritableFileLogsOneLineAndKeepsTheValueInMemory) {
    writeText(folder + "/blocker", "a file where a folder should be\n");
    // A path below a regular file fails even for root, and unlike a missing file it counts as an
    // error on reading.
    store.open(folder + "/blocker/store.txt");
    platform.observer.lines.clear();  // reading it failed too, with its own line
    store.setInteger("L3", 1);
    store.setInteger("L4", 2);
    store.setInteger("L3", 3);
    EXPECT_EQ(store.getInteger("L3"), 3);
    EXPECT_EQ(store.getInteger("L4"), 2);
    // Three failed writes give one error line, while each value is still reported to the observer.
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
