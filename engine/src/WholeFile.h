#pragma once
// Reading a whole asset file whose size is capped, for the checks that look
// at a file before a decoder does. Only regular files are read: a FIFO, a
// device or a folder in the asset pack is refused without blocking.
#include <cstdint>
#include <string>

namespace eng {

// The file into bytes when it is a regular file of at most maxBytes; else
// false and the reason in error ("file too large for a <what>" names the
// asset's kind).
bool ReadWholeFile(const std::string& path, uint64_t maxBytes, const char* what, std::string& bytes,
                   std::string& error);

}  // namespace eng
