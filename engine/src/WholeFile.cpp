#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

namespace {

// What the file is when it is no regular file, for the one line that refuses it.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

bool readAll(int fd, std::string& bytes) {
    for (size_t got = 0; got < bytes.size();) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // a read error, or the file shrank
        got += size_t(n);
    }
    return true;
}

// Checks the open file and reads it whole; fd stays open.
bool readOpenFile(int fd, uint64_t maxBytes, const char* what, std::string& bytes,
                  std::string& error) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "cannot read the file";
    } else if (!S_ISREG(st.st_mode)) {
        error = std::string(kindOf(st.st_mode)) + ", not a regular file";
    } else if (uint64_t(st.st_size) > maxBytes) {
        error = std::string("file too large for a ") + what + " (" + std::to_string(st.st_size) +
                " bytes, at most " + std::to_string(maxBytes) + ")";
    } else {
        bytes.resize(size_t(st.st_size));
        if (readAll(fd, bytes)) return true;
        error = "cannot read the file";
    }
    return false;
}

}  // namespace

bool ReadWholeFile(const std::string& path, uint64_t maxBytes, const char* what, std::string& bytes,
                   std::string& error) {
    bytes.clear();
    // Without O_NONBLOCK opening a FIFO waits for a writer, for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the file";
        return false;
    }
    const bool ok = readOpenFile(fd, maxBytes, what, bytes, error);
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace eng
