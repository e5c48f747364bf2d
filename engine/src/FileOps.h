#pragma once
// The system calls the settings store makes, in one table so that a test can
// make any of them fail or stop (a crash at that instant) without root.
#include <sys/stat.h>
#include <sys/types.h>

namespace eng {

struct FileOps {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, size_t n);
    ssize_t (*write)(int fd, const void* buf, size_t n);
    int (*fstat)(int fd, struct stat* st);
    int (*fchmod)(int fd, mode_t mode);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*mkdir)(const char* path, mode_t mode);
    int (*flock)(int fd, int operation);

    // The calls in use: the system's own unless a test swapped some.
    static FileOps& current();
    static FileOps system();
};

}  // namespace eng
