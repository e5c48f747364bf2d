#include "Script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Argument kinds, one letter each: n any number, t non-negative number
// (seconds), i non-negative whole number, c whole number from 1 (a count),
// w a word. A '?' makes the rest optional.
struct CommandRow {
    const char* name;
    CommandKind kind;
    const char* args;
    // Quoted in the error text when the arguments do not fit.
    const char* usage;
};

// clang-format off
constexpr CommandRow kCommands[] = {
    {"wait",         CommandKind::Wait,        "t",      "wait S"},
    {"frame",        CommandKind::Frame,       "?t",     "frame [DT]"},
    {"down",         CommandKind::Down,        "inn",    "down ID X Y"},
    {"move",         CommandKind::Move,        "inn",    "move ID X Y"},
    {"up",           CommandKind::Up,          "inn",    "up ID X Y"},
    {"cancel",       CommandKind::Cancel,      "inn",    "cancel ID X Y"},
    {"tap",          CommandKind::Tap,         "nn",     "tap X Y"},
    {"drag",         CommandKind::Drag,        "nnnn?c", "drag X1 Y1 X2 Y2 [STEPS]"},
    {"pinch",        CommandKind::Pinch,       "nntt?c", "pinch CX CY D1 D2 [STEPS]"},
    {"tap-node",     CommandKind::TapNode,     "w?i",    "tap-node PICTURE [INDEX]"},
    {"back",         CommandKind::Back,        "",       "back"},
    {"background",   CommandKind::Background,  "",       "background"},
    {"foreground",   CommandKind::Foreground,  "",       "foreground"},
    {"surface-lost", CommandKind::SurfaceLost, "",       "surface-lost"},
    {"dump",         CommandKind::Dump,        "",       "dump"},
    {"shot",         CommandKind::Shot,        "w",      "shot FILE"},
    {"quit",         CommandKind::Quit,        "",       "quit"},
};
// clang-format on
static_assert(std::size(kCommands) == size_t(CommandKind::Quit) + 1, "one row per command");

const CommandRow* findCommand(std::string_view name) {
    for (const CommandRow& row : kCommands) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

// Splits a line into words; false + error on an unclosed quote or a quote
// inside a word.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Reached only where a word could start: a#b is one word, while in a #b the rest of
            // the line is dropped after a.
            return true;
        } else if (c == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "unclosed double quote";
                return false;
            }
            // The quotes themselves are left out, and an empty pair gives an empty word. There is
            // no escape, so a quoted word cannot contain a double quote.
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            // Without this test "a"b would pass as two words.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "a quoted word must end at a blank";
                return false;
            }
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r') {
                if (line[end] == '"') {
                    error = "double quote inside a word";
                    return false;
                }
                ++end;
            }
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// Numbers beyond this are no screen position or wait; they would also not fit
// the float and integer types the player converts them to.
constexpr double kLargestNumber = 1e9;

bool parseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, out);
    // from_chars also reads inf and nan. The size test refuses both, as a comparison with nan is
    // false.
    return result.ec == std::errc() && result.ptr == end && std::fabs(out) <= kLargestNumber;
}

// Checks one argument against its kind letter.
bool acceptArgument(char kind, const std::string& word, ScriptCommand& cmd) {
    if (kind == 'w') {
        if (word.empty()) return false;
        // Words go to cmd.word and not to args, so a second w in a row's spec would overwrite the
        // first.
        cmd.word = word;
        return true;
    }
    double v = 0;
    if (!parseNumber(word, v)) return false;
    // Judged by value and not by spelling, so 2.0 and 1e1 count as whole numbers.
    const bool whole = v == std::floor(v);
    if ((kind == 't' && v < 0) || (kind == 'i' && (!whole || v < 0)) ||
        (kind == 'c' && (!whole || v < 1))) {
        return false;
    }
    cmd.args.push_back(v);
    return true;
}

bool parseCommand(const std::vector<std::string>& words, ScriptCommand& cmd, std::string& error) {
    // words must hold at least the command name; parse does not call this for blank or comment
    // lines.
    const CommandRow* row = findCommand(words[0]);
    if (!row) {
        error = "unknown command \"" + words[0] + "\"";
        return false;
    }
    cmd.kind = row->kind;
    const std::string_view spec = row->args;
    const size_t optionalAt = spec.find('?');
    const size_t required = optionalAt == std::string_view::npos ? spec.size() : optionalAt;
    // The '?' adds to the spec's length but takes no word. For drag, nnnn?c has length 6 with the
    // '?' at 4, so 4 arguments are required and 5 allowed.
    const size_t allowed = spec.size() - (optionalAt == std::string_view::npos ? 0 : 1);
    const size_t given = words.size() - 1;
    bool ok = given >= required && given <= allowed;
    for (size_t a = 0, k = 0; ok && a < given; ++a, ++k) {
        // From here k runs one ahead of a: for drag's fifth argument a is 4, and k steps from 4 to
        // 5 to reach the c.
        if (spec[k] == '?') ++k;
        ok = acceptArgument(spec[k], words[a + 1], cmd);
    }
    if (!ok) error = "bad arguments for " + words[0] + " (expected " + row->usage + ")";
    return ok;
}

// What a whole script may ask for: a day of game time in the frames of all
// its commands, a million drag and pinch steps. Beyond is no test, only
// endless work.
constexpr double kMostGameTime = 86400;  // seconds
constexpr double kMostSteps = 1e6;

// Doubles hold these sums without overflow, as one command adds at most 1e9 before the caps are
// tested.
struct Totals {
    double gameTime = 0;
    double steps = 0;
};

// The game seconds of the frames the command runs, as the player runs them.
double gameTimeOf(const ScriptCommand& cmd, int fps) {
    const double frame = 1.0 / fps;
    switch (cmd.kind) {
        case CommandKind::Wait:
            return cmd.args[0];
        case CommandKind::Frame:
            return cmd.args.empty() ? frame : cmd.args[0];
        case CommandKind::Tap:
        case CommandKind::TapNode:
            return 2 * frame;
        case CommandKind::Drag:
        case CommandKind::Pinch:
            return (Script::steps(cmd) + 2) * frame;
        default:
            return 0;
    }
}

// Adds the command's work; false + error when a total goes over its cap.
bool addToTotals(const ScriptCommand& cmd, int fps, Totals& totals, std::string& error) {
    const bool stepped = cmd.kind == CommandKind::Drag || cmd.kind == CommandKind::Pinch;
    totals.gameTime += gameTimeOf(cmd, fps);
    if (stepped && cmd.args.size() > 4) totals.steps += cmd.args[4];
    if (totals.gameTime > kMostGameTime) {
        error = "the script's frames add up to more than a day of game time (86400 s)";
        return false;
    }
    if (totals.steps > kMostSteps) {
        error = "the script's drags and pinches add up to more than 1000000 steps";
        return false;
    }
    return true;
}

// A line too long to be a command, or the one that takes the script past its
// size (its bytes, newline included, end at end); "" when neither.
std::string sizeProblem(std::string_view line, size_t end) {
    if (end > Script::kMostBytes)
        return "the script goes past " + std::to_string(Script::kMostBytes) + " bytes";
    if (line.size() > Script::kMostLineBytes)
        return "longer than " + std::to_string(Script::kMostLineBytes) + " bytes";
    return {};
}

}  // namespace

int Script::steps(const ScriptCommand& cmd) {
    return cmd.args.size() > 4 ? int(cmd.args[4]) : kDefaultSteps;
}

bool Script::parse(const std::string& text, int fps, std::vector<ScriptCommand>& commands,
                   std::string& error) {
    commands.clear();
    Totals totals;
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        std::vector<std::string> words;
        std::string problem = sizeProblem(line, std::min(start, text.size()));
        ScriptCommand cmd;
        cmd.line = number;
        const bool ok = problem.empty() && splitWords(line, words, problem) &&
                        (words.empty() || (parseCommand(words, cmd, problem) &&
                                           addToTotals(cmd, fps, totals, problem)));
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + problem;
            commands.clear();
            return false;
        }
        if (!words.empty()) commands.push_back(std::move(cmd));
    }
    return true;
}
