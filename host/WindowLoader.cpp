/*
 * Finds the window module beside the running executable and calls its two C entry points for the
 * rest of the program. Both calls go through entry, which gets the library from windowModule and
 * then looks up the name, so they share one load. Failures come back as text: the shot hands it to
 * its caller, the window run prints it to stderr.
 */
#include "WindowLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>

#include "Trace.h"
#include "WindowModule.h"

namespace {

// Null + the reason when the module cannot be loaded (asked once per run).
void* windowModule(std::string& error) {
    // A failed load is remembered as well as a good one: once failure is set, later calls return
    // the same reason without trying dlopen again.
    static void* module = nullptr;
    static std::string failure;
    if (!module && failure.empty()) {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::string path = (self.parent_path() / CLUELINE_WINDOW_MODULE).string();
        // RTLD_NOW resolves the module's functions here, so a missing one is a load failure with a
        // reason instead of ending the process at its first call.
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

int writeTrace(void* out, const char* line, size_t size) {
    return WriteTraceLine(*static_cast<std::ostream*>(out), std::string_view(line, size));
}

}  // namespace

bool ShotThroughModule(const std::string& file, std::string& error) {
    const auto shot = entry<CluelineTakeShot>("clueline_take_shot", error);
    if (!shot) return false;
    char reason[1024] = "";
    if (shot(file.c_str(), reason, sizeof reason)) return true;
    error = reason;
    return false;
}

int OpenWindow(const RunOptions& options, const std::string& script, std::ostream* trace) {
    std::string error;
    const auto window = entry<CluelineRunWindow>("clueline_run_window", error);
    if (!window) {
        std::cerr << "clueline: " << error << "\n";
        return kBadInput;
    }
    // The struct only borrows its strings from options and script, which outlive the call below.
    const CluelineWindowRun run{options.width,
                                options.height,
                                options.fps,
                                options.speed,
                                options.verbose,
                                options.fullscreen,
                                options.displaySized,
                                options.assets.c_str(),
                                options.store.c_str(),
                                script.data(),
                                script.size(),
                                trace ? writeTrace : nullptr,
                                trace};
    return window(&run);
}
