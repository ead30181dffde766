/*
 * Turns the program's arguments into a commandLine, or into a message and exit status 2 at the
 * first problem found. One table describes the options: how many values each takes, the run modes
 * it fits, whether it may repeat, and the handler that checks and stores its values.
 * parseCommandLine walks the arguments once against that table, letting handlers fill the options
 * as it goes. Rules that depend on the mode or on two options together wait until the walk is
 * over, because options may come in any order. The help text is built from the same table.
 */
#include "app/commandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <span>

#include "model/shareCode.h"
#include "platform/storage/storeText.h"

namespace kw {
namespace {

// One bit per runMode, shifted by the enum's own value, so that a rule can name a set of modes in
// one unsigned. parseCommandLine builds the same bit from the final mode to test against it, so
// the enum values must stay below the number of bits in an unsigned.
enum modeBit : unsigned {
    inGame = 1u << int(runMode::game),
    inHeadless = 1u << int(runMode::headless),
    inExport = 1u << int(runMode::exportSprites),
    inAudio = 1u << int(runMode::renderAudio),
    inHelp = 1u << int(runMode::help),
};
constexpr unsigned inPlay = inGame | inHeadless;

// A handler takes the option's values and returns a problem, or an empty string.
using handler = std::string (*)(commandLine&, std::span<const std::string>);

// minValues is also a promise to the handler: it may read v[0] without a check only because the
// parser refuses an option with fewer values first. A handler that reads v[0] therefore needs a
// minimum of at least 1 in its row.
struct optionRule {
    const char* name;
    const char* valueHelp;  // empty: takes no value
    int minValues, maxValues;
    unsigned modes;  // where the option may appear
    bool repeatable;
    std::optional<runMode> selects;  // options that choose the mode
    handler apply;
    const char* help;
};

// The whole text must be the number: "12x" stops at the x, so p is not the end and the result is
// false, though out already holds 12. Use out only after true. from_chars also refuses leading
// spaces, a plus sign and values that do not fit T.
template <class T>
bool parseInteger(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// from_chars reads "inf" and "nan" as floats, hence the isfinite test. A NaN would otherwise slip
// through a caller's range check, since both of its comparisons are false.
bool parseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && std::isfinite(out);
}

// Control characters are shown escaped, so that a message stays on one line whatever was typed.
std::string quoted(const std::string& s) {
    std::string out = "'";
    // Unsigned, because with a signed char the bytes of non-ASCII text would be negative, count as
    // below 0x20 and be escaped. A newline comes out as \x0a.
    for (const unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "'";
}

std::string setFrames(commandLine& c, std::span<const std::string> v) {
    long n = 0;
    // The upper limit is that of int even where long is wider.
    if (!parseInteger(v[0], n) || n < 0 || n > std::numeric_limits<int>::max())
        return "--frames wants a whole number of frames, not " + quoted(v[0]);
    c.frames = n;
    return {};
}

std::string setSeed(commandLine& c, std::span<const std::string> v) {
    // The type sets the range: 4294967296 does not fit, and a minus sign is not accepted for an
    // unsigned type.
    std::uint32_t s = 0;
    if (!parseInteger(v[0], s))
        return "--seed wants a whole number from 0 to 4294967295, not " + quoted(v[0]);
    c.seed = s;
    return {};
}

std::string setAspect(commandLine& c, std::span<const std::string> v) {
    float a = 0;
    if (!parseFloat(v[0], a) || a < 0.25f || a > 8.0f)
        return "--aspect wants a width/height ratio from 0.25 to 8, not " + quoted(v[0]);
    c.aspect = a;
    return {};
}

std::string setStore(commandLine& c, std::span<const std::string> v) {
    // A folder is never a store: saving over it would move the player's folder aside.
    std::error_code ec;
    // Passing ec keeps is_directory from throwing. A path that does not exist yet is no directory,
    // so a new file is accepted.
    if (v[0].empty() || std::filesystem::is_directory(v[0], ec))
        return "--store wants a file, not the folder " + quoted(v[0]);
    c.storePath = v[0];
    return {};
}

std::string addSetting(commandLine& c, std::span<const std::string> v) {
    const std::string& s = v[0];
    // The first equals sign splits the text, so "a=b=3" has the value "b=3", which then fails as a
    // number.
    const auto eq = s.find('=');
    const std::string problem = "--set wants KEY=VALUE with a whole-number value, not " + quoted(s);
    if (eq == std::string::npos || eq == 0) return problem;
    const std::string key = s.substr(0, eq);
    if (!isValidStoreKey(key)) return problem;
    int value = 0;
    if (!parseInteger(s.substr(eq + 1), value)) return problem;
    c.settings.push_back({key, value});
    return {};
}

std::string setLevel(commandLine& c, std::span<const std::string> v) {
    int n = 0;
    if (!parseInteger(v[0], n) || n < 1 || n > 100)
        return "--level wants a level number from 1 to 100, not " + quoted(v[0]);
    c.level = n;
    return {};
}

std::string setCode(commandLine& c, std::span<const std::string> v) {
    std::string why;
    // On failure the decoder's own reason, left in why, becomes the message.
    const auto level = levels::decodeShareCode(v[0], why);
    if (!level) return "--code: " + why;
    c.code = levels::encodeShareCode(*level);  // as typed it may hold spaces; a replay command may not
    return {};
}

std::string setShelf(commandLine& c, std::span<const std::string> v) {
    c.shelfPath = v[0];
    return {};
}

std::string setScript(commandLine& c, std::span<const std::string> v) {
    c.scriptPath = v[0];
    return {};
}

std::string setRecord(commandLine& c, std::span<const std::string> v) {
    c.recordPath = v[0];
    return {};
}

std::string setPlay(commandLine& c, std::span<const std::string> v) {
    if (v[0].find_first_not_of("LRUDS") != std::string::npos)
        return "--play wants moves made of the letters L R U D S, not " + quoted(v[0]);
    c.playMoves = v[0];
    return {};
}

std::string setDump(commandLine& c, std::span<const std::string> v) {
    c.dumpPath = v[0];
    return {};
}

std::string addScreenshot(commandLine& c, std::span<const std::string> v) {
    const std::string& s = v[0];
    // Only the first colon splits, so the file name may hold colons itself: "120:C:/a.png" is
    // frame 120 and the file C:/a.png. In ":a.png" the frame is empty, which parseInteger refuses.
    const auto colon = s.find(':');
    long frame = 0;
    if (colon == std::string::npos || colon + 1 == s.size() || !parseInteger(s.substr(0, colon), frame) ||
        frame < 0 || frame > std::numeric_limits<int>::max())
        return "--screenshot wants FRAME:FILE.png, not " + quoted(s);
    c.screenshots.push_back({frame, s.substr(colon + 1)});
    return {};
}

std::string setResources(commandLine& c, std::span<const std::string> v) {
    c.resourcesDir = v[0];
    return {};
}

std::string setFullscreen(commandLine& c, std::span<const std::string>) {
    c.fullscreen = true;
    return {};
}

std::string setVerbose(commandLine& c, std::span<const std::string>) {
    c.verbose = true;
    return {};
}

// For options whose whole effect is the mode they select.
std::string nothing(commandLine&, std::span<const std::string>) { return {}; }

std::string exportSprites(commandLine& c, std::span<const std::string> v) {
    c.toolArgs = {"--export-sprites", v[0]};
    return {};
}

std::string renderAudio(commandLine& c, std::span<const std::string> v) {
    // The table can only say one or two values; that a single one must be "list" is checked here.
    if (v.size() == 1 && v[0] != "list") return "--render-audio wants NAME OUT.wav, or list";
    c.toolArgs = {"--render-audio"};
    c.toolArgs.insert(c.toolArgs.end(), v.begin(), v.end());
    return {};
}

// Every option, in the order --help shows them.
const optionRule rules[] = {
    {"--headless", "", 0, 0, inHeadless, false, runMode::headless, nothing,
     "run without a window or sound device: fixed 60 Hz steps, scripted input"},
    {"--frames", "N", 1, 1, inPlay, false, {}, setFrames, "run N frames (default: until the script is done)"},
    {"--seed", "S", 1, 1, inPlay, false, {}, setSeed, "seed the random numbers"},
    {"--aspect", "A", 1, 1, inHeadless, false, {}, setAspect, "screen width / height (default 2.0)"},
    {"--store", "FILE", 1, 1, inPlay, false, {}, setStore, "keep settings and progress in FILE"},
    {"--set", "KEY=VALUE", 1, 1, inPlay, true, {}, addSetting, "write a store key before start-up"},
    {"--level", "N", 1, 1, inPlay, false, {}, setLevel, "start level N right away"},
    {"--code", "CODE", 1, 1, inPlay, false, {}, setCode, "play the level of a share code right away"},
    {"--my-levels", "DIR", 1, 1, inPlay, false, {}, setShelf, "keep the player's own levels in DIR"},
    {"--script", "FILE|-", 1, 1, inHeadless, false, {}, setScript, "apply the input commands of FILE"},
    {"--record",
     "FILE",
     1,
     1,
     inPlay,
     false,
     {},
     setRecord,
     "write every input to FILE as a script to replay"},
    {"--play", "MOVES", 1, 1, inHeadless, false, {}, setPlay, "play a solution string (L R U D S)"},
    {"--dump",
     "FILE|-",
     1,
     1,
     inPlay,
     false,
     {},
     setDump,
     "write the game state as JSON lines to FILE (in a window: once, at exit)"},
    {"--screenshot",
     "FRAME:FILE.png",
     1,
     1,
     inHeadless,
     true,
     {},
     addScreenshot,
     "save a PNG after that frame"},
    {"--resources",
     "DIR",
     1,
     1,
     inPlay,
     false,
     {},
     setResources,
     "read byte resources (levels) from DIR first"},
    {"--fullscreen",
     "",
     0,
     0,
     inGame,
     false,
     {},
     setFullscreen,
     "start in fullscreen (F11 or Alt+Enter toggles)"},
    {"--verbose", "", 0, 0, inGame, false, {}, setVerbose, "report start-up time and frame counts on stderr"},
    {"--export-sprites", "DIR", 1, 1, inExport, false, runMode::exportSprites, exportSprites,
     "write every sprite sheet as a PNG into DIR"},
    {"--render-audio", "NAME OUT.wav | list", 1, 2, inAudio, false, runMode::renderAudio, renderAudio,
     "render a sound or tune to a WAV file, or list them"},
    {"--help", "", 0, 0, inHelp, false, runMode::help, nothing, "show this help"},
};

// The result points into the table, so the same option gives the same pointer each time; the
// parser's search for repeats relies on that. Names must match exactly, so "--level=5" is not
// found.
const optionRule* findRule(const std::string& name) {
    for (const auto& r : rules)
        if (name == r.name) return &r;
    return nullptr;
}

// A lone "-" and negative numbers count as values: "--script -" works, and "--seed -5" reaches
// setSeed, which answers with its own message.
bool looksLikeOption(const std::string& s) { return s.size() > 2 && s.starts_with("--"); }

// Names a mode in messages by the option that selects it. No rule selects the windowed game, so
// that one falls through to the last line.
const char* modeOption(runMode m) {
    for (const auto& r : rules)
        if (r.selects == m) return r.name;
    return "the game";
}

}  // namespace

parseOutcome parseCommandLine(const std::vector<std::string>& args) {
    parseOutcome out;
    // Returns a copy of out, which still holds the options stored before the problem.
    auto fail = [&](std::string message) {
        out.exitStatus = 2;
        out.message = std::move(message);
        return out;
    };
    std::optional<runMode> chosen;
    const optionRule* chooser = nullptr;
    std::vector<const optionRule*> seen;

    // No step in the loop header: i moves past the name first and past the values once the handler
    // has accepted them.
    for (std::size_t i = 0; i < args.size();) {
        const std::string& arg = args[i];
        const optionRule* rule = findRule(arg);
        if (!rule) {
            if (arg.starts_with("-")) return fail("unknown option " + quoted(arg) + " (try --help)");
            return fail("unexpected argument " + quoted(arg) + " (try --help)");
        }
        ++i;
        std::size_t count = 0;
        // Takes as many values as the rule allows but stops at the next option: "--render-audio
        // list --help" gets one value. A word after an option without values is left for the next
        // round, which reports it as unexpected.
        while (count < std::size_t(rule->maxValues) && i + count < args.size() &&
               !looksLikeOption(args[i + count]))
            ++count;
        if (count < std::size_t(rule->minValues))
            return fail(std::string(rule->name) + " needs " + rule->valueHelp);
        if (!rule->repeatable && std::find(seen.begin(), seen.end(), rule) != seen.end())
            return fail(std::string(rule->name) + " given twice");
        // Leaves before the handler and the conflict check; later arguments stay unread.
        if (rule->selects == runMode::help) {
            chosen = runMode::help;
            break;  // --help wins over everything around it
        }
        if (rule->selects) {
            if (chosen && *chosen != *rule->selects)
                return fail(std::string(chooser->name) + " and " + rule->name + " cannot be combined");
            // Set together with chooser, so the message above can rely on chooser whenever chosen
            // holds a mode.
            chosen = rule->selects;
            chooser = rule;
        }
        const std::string problem = rule->apply(out.options, std::span(args).subspan(i, count));
        if (!problem.empty()) return fail(problem);
        i += count;
        seen.push_back(rule);
    }

    commandLine& c = out.options;
    c.mode = chosen.value_or(runMode::game);
    if (c.mode == runMode::help) return out;
    const unsigned modeMask = 1u << int(c.mode);
    // Checked only now because the mode may be chosen last, as in "--aspect 2 --headless".
    for (const optionRule* r : seen)
        if (!(r->modes & modeMask)) {
            // In the windowed game only headless options can fail the test, since export, audio
            // and help options select their own mode.
            if (c.mode == runMode::game) return fail(std::string(r->name) + " needs --headless");
            return fail(std::string(r->name) + " cannot be used with " + modeOption(c.mode));
        }
    if (c.level && !c.code.empty())
        return fail("--level and --code cannot be combined: both choose the level");
    // Frames count from 0, so with --frames 100 the last is 99 and a screenshot of frame 100 is
    // refused. Without --frames there is no end to check against.
    if (c.frames)
        for (const auto& shot : c.screenshots)
            if (shot.frame >= *c.frames)
                return fail("--screenshot frame " + std::to_string(shot.frame) +
                            " is past the last frame (--frames " + std::to_string(*c.frames) +
                            " runs frames 0 to " + std::to_string(*c.frames - 1) + ")");
    return out;
}

std::string usageText() {
    std::string text =
        "usage: kestawenna [options]            play in a window\n"
        "       kestawenna --headless [options] run without a window\n"
        "options:\n";
    for (const auto& r : rules) {
        std::string left = std::string("  ") + r.name;
        if (*r.valueHelp) left += std::string(" ") + r.valueHelp;
        // Help starts at column 36: "  --frames N" has 12 characters and gets 24 spaces. The
        // --render-audio entry fills all 36, so it gets two spaces instead to keep the texts
        // apart.
        if (left.size() < 36)
            left.resize(36, ' ');
        else
            left += "  ";
        text += left + r.help + "\n";
    }
    return text;
}

}  // namespace kw
