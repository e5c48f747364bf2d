#pragma once
#include <map>
#include <string>

namespace eng {

// Integers under string keys, kept in a file across runs. A key never
// written reads 0. Every write is durable by itself (new file, flushed,
// renamed over the old, folder synced), so flush adds nothing.
// A file that cannot be written gets one error line (again only after a
// write succeeded); the values stay in memory for the run.
// File format: one "key<TAB>value" line per key, keys sorted.
class Settings {
public:
    static Settings& instance();
    // Reads the file (a missing file is an empty store). A damaged file keeps
    // the entries that can be read, with one error line.
    void open(const std::string& path);
    int getInteger(const std::string& key) const;
    void setInteger(const std::string& key, int value);
    void flush();
    const std::string& path() const { return path_; }
    void closeForTests();  // forget everything, no file

private:
    bool writeFile() const;
    std::string path_;
    std::map<std::string, int> values_;
    bool writeFailed_ = false;  // the last write failed and was reported
};

}  // namespace eng
