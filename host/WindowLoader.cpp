// The executable's window and shot: both live in the window module, loaded
// from beside the executable the first time either is asked for.
#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "Runner.h"
#include "Shot.h"
#include "WindowHost.h"

namespace {

// Null + the reason when the module cannot be loaded (asked once per run).
void* windowModule(std::string& error) {
    static void* module = nullptr;
    static std::string failure;
    if (!module && failure.empty()) {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::string path = (self.parent_path() / CLUELINE_WINDOW_MODULE).string();
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) failure = std::string("cannot load the window module: ") + dlerror();
    }
    error = failure;
    return module;
}

template <class Fn>
Fn entry(const char* name, std::string& error) {
    void* module = windowModule(error);
    if (!module) return nullptr;
    auto fn = reinterpret_cast<Fn>(dlsym(module, name));
    if (!fn) error = std::string("the window module has no ") + name;
    return fn;
}

}  // namespace

bool TakeShot(const std::string& file, std::string& error) {
    using Shot = bool (*)(const std::string&, std::string&);
    const Shot shot = entry<Shot>("clueline_take_shot", error);
    return shot && shot(file, error);
}

int runWindow(const RunOptions& options, const std::string& script, std::ostream* trace) {
    using Window = int (*)(const RunOptions&, const std::string&, std::ostream*);
    std::string error;
    const Window window = entry<Window>("clueline_run_window", error);
    if (!window) {
        std::cerr << "clueline: " << error << "\n";
        return kBadInput;
    }
    return window(options, script, trace);
}
