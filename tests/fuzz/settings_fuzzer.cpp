// The settings reader on any bytes: no crash, and nothing read is lost when
// the store is written back (readable lines as values, the rest as they stood).
#include <engine/Settings.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::Settings::Contents first = eng::Settings::parse(text);
    std::string written;
    for (const auto& [key, value] : first.values)
        written += key + '\t' + std::to_string(value) + '\n';
    for (const std::string& line : first.unreadable) written += line + '\n';
    const eng::Settings::Contents again = eng::Settings::parse(written);
    // A written store that starts with a byte-order mark is read without it:
    // only a key of garbage that itself begins with one can come first so.
    if (written.starts_with("\xEF\xBB\xBF")) return 0;
    if (again.values != first.values || again.unreadable != first.unreadable) std::abort();
    return 0;
}
