#pragma once
// The asset manifest: one file a line, "name<TAB>width<TAB>height<TAB>what".
// Width and height are "-" for sounds and particle descriptions. Lines
// starting with '#' and blank lines are skipped.
#include <string>
#include <vector>

struct ManifestEntry {
    std::string name;
    int width = 0;  // pixels; 0 for a file that is not a picture
    int height = 0;
    std::string what;

    bool isPicture() const { return width > 0; }
};

class Manifest {
public:
    // Parses the text; a malformed line is reported on stderr and skipped.
    static Manifest parse(const std::string& text);
    static Manifest load(const std::string& path);

    const std::vector<ManifestEntry>& entries() const { return entries_; }
    int errorCount() const { return errors_; }

private:
    bool parseLine(const std::string& line, int lineNo);

    std::vector<ManifestEntry> entries_;
    int errors_ = 0;
};
