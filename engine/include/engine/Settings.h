#pragma once
#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Integers under string keys, kept in a file across runs. A key never
// written reads 0. Every write is durable by itself (a new file of its own
// name, flushed, renamed over the old, folder synced), so flush adds nothing;
// the folder is made at the first write. A write merges: under a lock on the
// store's folder the file is read again and only the keys this run set
// replace what it holds, so two games on one store keep each other's values.
// A store that exists but cannot be read, is no regular file, or is larger
// than any real one is never written over: one error line, values in memory.
// A file that cannot be written gets one error line (again only after a
// write succeeded); the values stay in memory for the run.
// File format: one "key<TAB>value" line per key, keys sorted, then the lines
// that could not be read, as they stood (the oldest dropped when the file
// would pass kMaxFileBytes). A symlinked store is written through to its
// target; the file keeps its mode. A write removes the temp files that
// interrupted writes left beside the store.
class Settings {
public:
    struct Contents {
        std::map<std::string, int> values;
        std::vector<std::string> unreadable;  // whole lines, in file order
    };
    static constexpr size_t kMaxFileBytes = 1 << 20;

    static Settings& instance();
    // Reads the file (a missing file is an empty store). A damaged file keeps
    // the entries that can be read, with one error line.
    void open(const std::string& path);
    int getInteger(const std::string& key) const;
    void setInteger(const std::string& key, int value);
    void flush();
    const std::string& path() const { return path_; }
    // false: the store could not be read and is not written this run.
    bool isSaving() const { return saving_; }
    void closeForTests();  // forget everything, no file

    // The file's text, read tolerantly: a UTF-8 byte-order mark, blanks
    // around a value and CR LF line ends are what they plainly mean.
    static Contents parse(std::string_view text);

private:
    enum class ReadOutcome { Read, Missing, Refused };
    static ReadOutcome readStore(const std::string& path, Contents& out, mode_t& mode,
                                 std::string& why);
    void forget();
    bool save();
    bool fitReadLimit(std::string& body);
    bool replaceFile(const std::string& target, const std::string& text, mode_t mode, int folder);
    void stopSaving(const std::string& why);
    std::string text() const;

    std::string path_;
    std::map<std::string, int> values_;
    std::vector<std::string> unreadable_;
    std::set<std::string> setThisRun_;  // these win over the file at a merge
    bool saving_ = true;
    bool writeFailed_ = false;  // the last write failed and was reported
};

}  // namespace eng
