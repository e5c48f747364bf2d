#include "Shot.h"

// Stand-in until the offscreen renderer exists.
bool TakeShot(const std::string& /*file*/, std::string& error) {
    error = "screenshots not built";
    return false;
}
