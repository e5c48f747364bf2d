// The PNG header reader on any bytes: no crash, and an accepted picture is
// within the texture limit.
#include <engine/PngHeader.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PngHeader header;
    std::string error;
    const bool ok = eng::PngHeader::read(data, size, header, error);
    if (ok != error.empty()) std::abort();
    if (ok && (header.width < 1 || header.height < 1 || header.width > eng::PngHeader::kMaxSide ||
               header.height > eng::PngHeader::kMaxSide))
        std::abort();
    return 0;
}
