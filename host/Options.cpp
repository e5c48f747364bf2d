/*
 * Turns the command line into Options and settles where the settings file lives. Parsing stops at
 * the first bad argument and hands back an error text instead of options. Plain flags are dealt
 * with first in the loop; the options that take a value then share one check that an argument
 * follows.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>

namespace {

// A whole number from 1 to most.
bool parseCount(const std::string& text, int most, int& out) {
    // The number must fill the whole text, so "60x", " 60", "+60" and "" all fail, as does a
    // number too large for int. A number outside the range, such as 0, is still written to out, so
    // callers must not use out after false.
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && out > 0 && out <= most;
}

// "WxH", both whole numbers from 1 to the largest view side.
bool parseSize(const std::string& text, int& width, int& height) {
    // "1280x720" splits at the first x into 1280 and 720. In "1x2x3" the second part is "2x3",
    // which fails as a number. Width may already be written when height fails; parse then drops
    // the options as a whole.
    const size_t x = text.find('x');
    return x != std::string::npos && parseCount(text.substr(0, x), kMaxSide, width) &&
           parseCount(text.substr(x + 1), kMaxSide, height);
}

}  // namespace

std::optional<Options> Options::parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    o.run.headless = false;  // the window unless asked otherwise
    bool sized = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--headless") {
            o.run.headless = true;
            continue;
        }
        // Ends parsing at once: arguments after it go unchecked, while a bad one before it has
        // already failed.
        if (name == "--help") {
            o.help = true;
            return o;
        }
        if (name == "--verbose" || name == "-v") {
            o.run.verbose = true;
            continue;
        }
        if (name == "--fullscreen") {
            o.run.fullscreen = true;
            continue;
        }
        const bool takesValue = name == "--size" || name == "--assets" || name == "--store" ||
                                name == "--script" || name == "--trace" || name == "--fps" ||
                                name == "--speed";
        if (!takesValue) {
            error = "unknown option \"" + name + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like, so "--store --headless" names a store
        // file "--headless". Stepping i here keeps the value from being read as an option on the
        // next round.
        const std::string& value = args[++i];
        if (name == "--size" && !parseSize(value, o.run.width, o.run.height)) {
            error = "--size wants WxH with both sides from 1 to " + std::to_string(kMaxSide) +
                    ", got \"" + value + "\"";
            return std::nullopt;
        }
        if (name == "--fps" && !parseCount(value, kMaxFps, o.run.fps)) {
            error = "--fps wants a whole number from 1 to " + std::to_string(kMaxFps) + ", got \"" +
                    value + "\"";
            return std::nullopt;
        }
        if (name == "--speed" && !parseCount(value, kMaxSpeed, o.run.speed)) {
            error = "--speed wants a whole number from 1 to " + std::to_string(kMaxSpeed) +
                    ", got \"" + value + "\"";
            return std::nullopt;
        }
        // Only the path options can get here with an empty value, since the number options have
        // refused it above. Let through, an empty path would count as not given. When an option is
        // repeated, the last value wins.
        if (value.empty()) {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
        if (name == "--assets") o.run.assets = value;
        if (name == "--store") o.run.store = value;
        if (name == "--script") o.scriptPath = value;
        if (name == "--trace") o.tracePath = value;
        if (name == "--size") sized = true;
    }
    // Width and height alone can't tell the default from the same size typed out, hence sized.
    // "--fullscreen" alone gives true; with "--size 1024x768" it gives false in either order, as
    // this is worked out after the loop.
    o.run.displaySized = o.run.fullscreen && !sized;
    return o;
}

const char* Usage() {
    return "usage: clueline [OPTION]...\n"
           "  --headless      play the script without a window\n"
           "  --size WxH      window size in pixels (default 1024x768)\n"
           "  --fullscreen    start the window in full screen (F11 or Alt+Enter toggles it);\n"
           "                  without --size the game takes the display's size\n"
           "  --assets DIR    the asset pack (default: the one the build made)\n"
           "  --store FILE    the settings store (default clueline/settings.txt in $XDG_DATA_HOME "
           "or ~/.local/share)\n"
           "  --script FILE   a script to play first\n"
           "  --trace FILE|-  write the JSON Lines trace to FILE (- for standard output)\n"
           "  --fps N         frames a second (default 60)\n"
           "  --speed N       the window plays N game seconds a wall second (default 1; for "
           "tests)\n"
           "  --verbose, -v   debug lines to stderr too (always in the trace)\n"
           "  --help          print this and exit\n";
}

std::string StorePath(const RunOptions& options) {
    return options.store.empty() ? DefaultStorePath() : options.store;
}

std::string DefaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME as
    // /home/me, the result is /home/me/.local/share/clueline/settings.txt.
    if (xdg && *xdg) return std::string(xdg) + "/clueline/settings.txt";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/clueline/settings.txt";
    return "clueline-settings.txt";
}
