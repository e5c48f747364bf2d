#pragma once
// A file layer for the settings store's tests: it records every call the
// store makes and, from a chosen call on, makes the calls fail as a broken
// disk would or do nothing at all, as if the process had died there. Root
// reads and writes anything; this layer can still refuse.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "FileOps.h"

namespace eng::test {

class FaultyFiles {
public:
    enum class Mode { Fail, Crash };

    FaultyFiles() {
        state() = State{};
        FileOps& ops = FileOps::current();
        ops.open = [](const char* path, int flags, mode_t mode) {
            if (!enter("open " + std::string(path))) return -1;
            if (state().refusedPath == path) return errno = state().refusedErrno, -1;
            return FileOps::system().open(path, flags, mode);
        };
        ops.read = [](int fd, void* buf, size_t n) -> ssize_t {
            if (!enter("read")) return -1;
            if (state().readErrno) return errno = state().readErrno, -1;
            return ::read(fd, buf, n);
        };
        ops.write = [](int fd, const void* buf, size_t n) -> ssize_t {
            // A crash in the middle of a write leaves half of it.
            if (!enter("write"))
                return state().crashHere && n > 1 ? ::write(fd, buf, n / 2), -1 : -1;
            return ::write(fd, buf, n);
        };
        ops.fstat = [](int fd, struct stat* st) { return enter("fstat") ? ::fstat(fd, st) : -1; };
        ops.fchmod = [](int fd, mode_t m) { return enter("fchmod") ? ::fchmod(fd, m) : -1; };
        ops.fsync = [](int fd) { return enter("fsync") ? ::fsync(fd) : -1; };
        // A crashed process closes nothing, but its descriptors go with it.
        ops.close = [](int fd) { return enter("close") ? ::close(fd) : (::close(fd), -1); };
        ops.rename = [](const char* from, const char* to) {
            return enter("rename") ? ::rename(from, to) : -1;
        };
        ops.unlink = [](const char* path) { return enter("unlink") ? ::unlink(path) : -1; };
        ops.mkdir = [](const char* path, mode_t m) {
            return enter("mkdir") ? ::mkdir(path, m) : -1;
        };
        ops.flock = [](int fd, int op) {
            return enter("flock") ? FileOps::system().flock(fd, op) : -1;
        };
    }
    ~FaultyFiles() { FileOps::current() = FileOps::system(); }
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;

    // Call number `call` (0-based, counted from now) fails with err; with
    // Crash every later call does nothing too.
    void faultAt(int call, Mode mode, int err = EIO) {
        State& s = state();
        s.calls.clear();
        s.faultAt = call;
        s.mode = mode;
        s.faultErrno = err;
        s.crashed = false;
    }
    void refuseOpen(const std::string& path, int err) {
        state().refusedPath = path;
        state().refusedErrno = err;
    }
    void failReads(int err) { state().readErrno = err; }
    const std::vector<std::string>& calls() const { return state().calls; }

private:
    struct State {
        std::vector<std::string> calls;
        int faultAt = -1;
        Mode mode = Mode::Fail;
        int faultErrno = EIO;
        bool crashed = false;
        bool crashHere = false;  // the call in progress is the one that crashed
        std::string refusedPath;
        int refusedErrno = 0;
        int readErrno = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
    // false: the call must fail (errno set) or, crashed, have no effect.
    static bool enter(std::string what) {
        State& s = state();
        const int index = int(s.calls.size());
        s.calls.push_back(std::move(what));
        s.crashHere = false;
        if (s.crashed) return errno = EIO, false;
        if (index != s.faultAt) return true;
        s.crashed = s.crashHere = s.mode == Mode::Crash;
        errno = s.faultErrno;
        return false;
    }
};

}  // namespace eng::test
