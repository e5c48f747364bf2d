/*
 * Loads a file into memory in one read, once its size has passed the caller's cap.
 */
#include "WholeFile.h"

#include <fstream>

namespace eng {

bool ReadWholeFile(const std::string& path, uint64_t maxBytes, const char* what, std::string& bytes,
                   std::string& error) {
    // Opened at the end, so tellg gives the size and an oversized file is refused before bytes
    // grows.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > maxBytes) {
        error = size < 0 ? "cannot read the file" : std::string("file too large for a ") + what;
        return false;
    }
    bytes.resize(size_t(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    if (in.gcount() != size) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace eng
