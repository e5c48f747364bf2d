#include "engine/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/Log.h"
#include "engine/Observer.h"

namespace eng {

namespace {

// One "key<TAB>value" line; false when it cannot be read.
bool parseLine(std::string line, std::string& key, int& value) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) return false;
    const std::string number = line.substr(tab + 1);
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(number.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    key = line.substr(0, tab);
    value = int(v);
    return true;
}

// mkdir -p of the folder holding path; false when it cannot be made.
bool makeParentFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string parentFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The whole file; false with errno set when it cannot be read.
bool readFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) errno = EIO;
    return ok;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

void Settings::open(const std::string& path) {
    path_ = path;
    values_.clear();
    writeFailed_ = false;
    if (path.empty()) return;
    std::string text;
    if (!readFile(path, text)) {
        if (errno != ENOENT)
            logError("cannot read settings \"%s\": %s", path.c_str(), strerror(errno));
        return;
    }
    int damaged = 0;
    std::string key;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        int value = 0;
        if (parseLine(text.substr(start, end - start), key, value))
            values_[key] = value;
        else if (end > start)
            ++damaged;
        start = end + 1;
    }
    if (damaged > 0)
        logError("settings \"%s\" damaged: %d unreadable lines skipped", path.c_str(), damaged);
}

int Settings::getInteger(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Settings::setInteger(const std::string& key, int value) {
    values_[key] = value;
    if (!path_.empty()) {
        const bool written = writeFile();
        // One line for a file that cannot be written, not one per write.
        if (!written && !writeFailed_)
            logError("cannot write settings \"%s\": %s; values are kept for this run",
                     path_.c_str(), strerror(errno));
        writeFailed_ = !written;
    }
    if (EngineObserver* o = observer()) o->store(key, value);
}

void Settings::flush() {
    if (EngineObserver* o = observer()) o->storeFlush();
}

void Settings::closeForTests() {
    path_.clear();
    values_.clear();
    writeFailed_ = false;
}

// The whole store in a new file, synced, renamed over the old, folder synced:
// a crash at any instant leaves the old file or the new one.
bool Settings::writeFile() const {
    std::ostringstream text;
    for (const auto& [key, value] : values_) text << key << '\t' << value << '\n';
    if (!makeParentFolders(path_)) return false;
    const std::string tmp = path_ + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text.str()) && fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || rename(tmp.c_str(), path_.c_str()) != 0) {
        const int err = written ? errno : savedErrno;
        unlink(tmp.c_str());
        errno = err;
        return false;
    }
    const int dir = ::open(parentFolder(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace eng
