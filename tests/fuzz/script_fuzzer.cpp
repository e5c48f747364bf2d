// The runner's script parser on any bytes: no crash; a refusal names its
// line and keeps no commands, an acceptance keeps numbers within the limit.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ScriptCommand> commands;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!Script::parse(text, 60, commands, error)) {
        if (!commands.empty() || error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (const ScriptCommand& c : commands)
        for (double v : c.args)
            if (!std::isfinite(v) || std::fabs(v) > 1e9) std::abort();
    return 0;
}
