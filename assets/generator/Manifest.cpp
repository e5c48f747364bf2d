/*
 * Turns tab-separated text into a list of named picture sizes with descriptions. load reads the
 * file and hands its text to parse, which passes each line that is neither empty nor a # comment
 * to parseLine. A bad line is reported, counted in errors_ and skipped, so one run shows the
 * faults of all lines.
 */
#include "Manifest.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Empty fields are kept, so n tabs give n + 1 fields and the caller can check the count.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

// The name becomes a file in the output folder: it may not leave it.
bool isSafeFileName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// The end check rejects trailing text such as "12px". out may be changed even on failure.
bool parseSize(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= 4096;
}

}  // namespace

Manifest Manifest::parse(const std::string& text) {
    Manifest manifest;
    std::istringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // load reads in binary mode, so a CRLF file leaves '\r' here; it must go before the empty
        // test.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!manifest.parseLine(line, lineNo)) ++manifest.errors_;
    }
    return manifest;
}

Manifest Manifest::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "asset_generator: cannot read manifest " << path << "\n";
        Manifest empty;
        // Lets the caller tell an unreadable file from an empty one.
        empty.errors_ = 1;
        return empty;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

bool Manifest::parseLine(const std::string& line, int lineNo) {
    const auto fields = splitTabs(line);
    if (fields.size() != 4) {
        std::cerr << "manifest line " << lineNo << ": expected 4 TAB-separated fields\n";
        return false;
    }
    ManifestEntry entry{fields[0], 0, 0, fields[3]};
    if (!isSafeFileName(entry.name)) {
        std::cerr << "manifest line " << lineNo << ": unsafe file name \"" << entry.name << "\"\n";
        return false;
    }
    // Two dashes leave the size at 0 by 0; a single dash fails in parseSize.
    const bool noSize = fields[1] == "-" && fields[2] == "-";
    if (!noSize && !(parseSize(fields[1], entry.width) && parseSize(fields[2], entry.height))) {
        std::cerr << "manifest line " << lineNo << ": bad size for \"" << entry.name << "\"\n";
        return false;
    }
    entries_.push_back(std::move(entry));
    return true;
}
