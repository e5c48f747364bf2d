#include "WindowHost.h"

#include <iostream>

// Stand-in until the window host exists.
int runWindow(const RunOptions& /*options*/, const std::string& /*script*/,
              std::ostream* /*trace*/) {
    std::cerr << "window host not built\n";
    return 2;
}
