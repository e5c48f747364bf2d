/*
 * Builds the table of system calls and keeps one changeable copy for the process; an entry swapped
 * through current() stays swapped for later callers.
 */
#include "FileOps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace eng {

// Entries are matched to the members by position. open needs the lambda because the system's own
// is variadic and does not fit the pointer type.
FileOps FileOps::system() {
    return FileOps{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        ::read,
        ::write,
        ::fstat,
        ::fchmod,
        ::fsync,
        ::close,
        ::rename,
        ::unlink,
        ::mkdir,
        ::flock,
    };
}

FileOps& FileOps::current() {
    static FileOps ops = system();
    return ops;
}

}  // namespace eng
