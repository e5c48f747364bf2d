#include "engine/Settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "FileOps.h"
#include "engine/Log.h"
#include "engine/Observer.h"

namespace eng {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimBlanks(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// One "key<TAB>value" line; false when it cannot be read.
bool parseLine(std::string_view line, std::string& key, int& value) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return false;
    const std::string_view number = trimBlanks(line.substr(tab + 1));
    const char* end = number.data() + number.size();
    const auto r = std::from_chars(number.data(), end, value);
    if (number.empty() || r.ec != std::errc() || r.ptr != end) return false;
    key.assign(line.substr(0, tab));
    return true;
}

// mkdir -p of the folder holding path; false when it cannot be made.
bool makeParentFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (FileOps::current().mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string parentFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write replaces: a symlinked store's target (also a missing one),
// so that the link stays a link.
std::string writeTarget(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char buf[PATH_MAX];
    if (realpath(path.c_str(), buf)) return buf;
    const ssize_t n = readlink(path.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return path;
    const std::string target(buf, size_t(n));
    return target[0] == '/' ? target : parentFolder(path) + "/" + target;
}

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0644 & ~mask;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = FileOps::current().write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Whole file, at most limit + 1 bytes; false with errno set.
bool readAll(int fd, std::string& out, size_t limit) {
    char buf[4096];
    while (out.size() <= limit) {
        const ssize_t n = FileOps::current().read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, size_t(n));
    }
    return true;
}

// A unique temp name per write, "<store>.tmp.<pid>.<n>": another game on the
// store, or a leftover of a crash, never shares it.
std::string tempName(const std::string& target) {
    static unsigned counter = 0;
    return target + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++counter);
}

bool isNumber(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The pattern of tempName for this store, and nothing else.
bool isTempNameOf(std::string_view name, std::string_view store) {
    const std::string_view infix = ".tmp.";
    if (!name.starts_with(store) || name.substr(store.size(), infix.size()) != infix) return false;
    name.remove_prefix(store.size() + infix.size());
    const size_t dot = name.find('.');
    return dot != std::string_view::npos && isNumber(name.substr(0, dot)) &&
           isNumber(name.substr(dot + 1));
}

// A writer holds its temp file locked until it is renamed; the lock goes with
// the writer, whatever machine or process namespace it ran in, where a PID
// could be reused or mean another process. So a temp file that can be locked
// is one an interrupted write left. Links are neither followed nor removed.
void removeStaleTempFiles(const std::string& target) {
    FileOps& ops = FileOps::current();
    const std::string folder = parentFolder(target);
    const std::string store = target.substr(target.rfind('/') + 1);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        if (!isTempNameOf(entry->d_name, store)) continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd =
            ops.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
        if (fd < 0) continue;
        struct stat st;
        if (ops.fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ops.flock(fd, LOCK_EX | LOCK_NB) == 0)
            ops.unlink(path.c_str());
        ops.close(fd);
    }
    closedir(dir);
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::Contents Settings::parse(std::string_view text) {
    Contents c;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::string key;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        int value = 0;
        if (parseLine(line, key, value))
            c.values[key] = value;
        else if (!trimBlanks(line).empty())
            c.unreadable.emplace_back(line);
        start = end + 1;
    }
    return c;
}

// Only a regular file of a sane size is read: a FIFO would block, a device
// could be endless.
Settings::ReadOutcome Settings::readStore(const std::string& path, Contents& out, mode_t& mode,
                                          std::string& why) {
    FileOps& ops = FileOps::current();
    const int fd = ops.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        // A file where a folder should be: there is no store either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
        why = strerror(errno);
        return ReadOutcome::Refused;
    }
    struct stat st;
    std::string text;
    if (ops.fstat(fd, &st) != 0) {
        why = strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (size_t(st.st_size) > kMaxFileBytes) {
        why = "larger than any settings file";
    } else if (!readAll(fd, text, kMaxFileBytes)) {
        why = strerror(errno);
    } else if (text.size() > kMaxFileBytes) {  // it grew while being read
        why = "larger than any settings file";
    }
    ops.close(fd);
    if (!why.empty()) return ReadOutcome::Refused;
    mode = st.st_mode & 07777;
    out = parse(text);
    return ReadOutcome::Read;
}

void Settings::stopSaving(const std::string& why) {
    saving_ = false;
    logAlert("cannot read settings \"%s\": %s; progress is kept for this run and not saved",
             path_.c_str(), why.c_str());
}

void Settings::open(const std::string& path) {
    forget();
    path_ = path;
    if (path.empty()) return;
    Contents c;
    mode_t mode = 0;
    std::string why;
    if (readStore(path, c, mode, why) == ReadOutcome::Refused) {
        stopSaving(why);
        return;
    }
    values_ = std::move(c.values);
    unreadable_ = std::move(c.unreadable);
    if (!unreadable_.empty())
        logAlert("settings \"%s\" damaged: %zu unreadable lines kept as they stand", path.c_str(),
                 unreadable_.size());
}

int Settings::getInteger(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Settings::setInteger(const std::string& key, int value) {
    values_[key] = value;
    setThisRun_.insert(key);
    if (!path_.empty() && saving_) {
        const bool written = save();
        // One line for a file that cannot be written, not one per write.
        if (!written && !writeFailed_ && saving_)
            logAlert("cannot write settings \"%s\": %s; values are kept for this run",
                     path_.c_str(), strerror(errno));
        writeFailed_ = !written;
    }
    if (EngineObserver* o = observer()) o->store(key, value);
}

void Settings::flush() {
    if (EngineObserver* o = observer()) o->storeFlush();
}

void Settings::closeForTests() {
    forget();
}

void Settings::forget() {
    path_.clear();
    values_.clear();
    unreadable_.clear();
    setThisRun_.clear();
    saving_ = true;
    writeFailed_ = false;
}

std::string Settings::text() const {
    std::string out;
    for (const auto& [key, value] : values_) out += key + '\t' + std::to_string(value) + '\n';
    for (const std::string& line : unreadable_) out += line + '\n';
    return out;
}

// Under the folder's lock: what another game wrote since is read back and
// kept, the leftovers of interrupted writes go, then the whole store
// replaces the file.
bool Settings::save() {
    FileOps& ops = FileOps::current();
    const std::string target = writeTarget(path_);
    if (!makeParentFolders(target)) return false;
    const int folder =
        ops.open(parentFolder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder < 0) return false;
    // A folder that cannot be locked (some network mounts) is still written.
    const bool locked = ops.flock(folder, LOCK_EX) == 0;
    Contents disk;
    mode_t mode = newFileMode();
    std::string why;
    const ReadOutcome read = readStore(target, disk, mode, why);
    bool ok = false;
    if (read == ReadOutcome::Refused) {
        stopSaving(why);
    } else {
        for (auto& [key, value] : disk.values)
            if (!setThisRun_.count(key)) values_[key] = value;
        if (read == ReadOutcome::Read) unreadable_ = std::move(disk.unreadable);
        if (locked) removeStaleTempFiles(target);
        std::string body = text();
        ok = fitReadLimit(body) && replaceFile(target, body, mode, folder);
    }
    const int err = errno;
    ops.close(folder);
    errno = err;
    return ok;
}

// The read refuses a file past kMaxFileBytes, so a write never makes one: the
// oldest damaged lines go first, with one line. Values never go; a store that
// their lines alone would take past the limit is not written (EFBIG).
bool Settings::fitReadLimit(std::string& body) {
    if (body.size() <= kMaxFileBytes) return true;
    const size_t excess = body.size() - kMaxFileBytes;
    size_t dropped = 0, freed = 0;
    while (freed < excess && dropped < unreadable_.size())
        freed += unreadable_[dropped++].size() + 1;
    if (freed < excess) {
        errno = EFBIG;
        return false;
    }
    unreadable_.erase(unreadable_.begin(), unreadable_.begin() + std::ptrdiff_t(dropped));
    logAlert("settings \"%s\" full: its %zu oldest unreadable lines dropped", path_.c_str(),
             dropped);
    body = text();
    return true;
}

// A new file, synced, renamed over the old, folder synced: a crash at any
// instant leaves the old file or the new one.
bool Settings::replaceFile(const std::string& target, const std::string& text, mode_t mode,
                           int folder) {
    FileOps& ops = FileOps::current();
    const std::string tmp = tempName(target);
    const int fd =
        ops.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ops.flock(fd, LOCK_EX);  // while it is written: no other game takes it for a leftover
    const bool written = ops.fchmod(fd, mode) == 0 && writeAll(fd, text) && ops.fsync(fd) == 0;
    int err = errno;
    const bool closed = ops.close(fd) == 0;
    if (written && !closed) err = errno;
    const bool renamed = written && closed && ops.rename(tmp.c_str(), target.c_str()) == 0;
    if (!renamed) {
        if (written && closed) err = errno;
        ops.unlink(tmp.c_str());
        errno = err;
        return false;
    }
    ops.fsync(folder);
    return true;
}

}  // namespace eng
