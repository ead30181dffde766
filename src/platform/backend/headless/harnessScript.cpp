/*
 * Turns a headless script into a list of commands ordered by frame. Each line is split at white
 * space and, unless blank or a comment, handed to a lineParser, which reads the frame number and
 * command word and then checks the arguments that command takes. The first fault throws a
 * scriptError that begins with the source name and line, so a caller gets either the whole script
 * or nothing.
 */
#include "platform/backend/headless/harnessScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <cctype>
#include <string>

namespace kw {
namespace {

// Runs of white space count as one gap, and a carriage return is white space too, so lines ending
// in CR LF parse alike.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Takes the word only if all of it is a number in range for T: "12x" stops before the end and
// fails, and so does "+5", as from_chars accepts no plus sign.
template <class T>
bool number(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // from_chars also reads "inf" and "nan"; a nan would slip through the range test of 'move',
    // where comparing it with 1 gives false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out)) return false;
    return ec == std::errc() && p == end;
}

struct lineParser {
    std::string where;  // "SOURCE:LINE: "

    [[noreturn]] void fail(const std::string& problem) const { throw scriptError(where + problem); }

    // The two extra words are the frame and the command: "10 tap 3 4" has four words for two
    // arguments. Must run before w[2] or w[3] is read.
    void arity(const std::vector<std::string>& w, std::size_t args, const char* usage) const {
        if (w.size() != args + 2) fail(std::string("'") + w[1] + "' wants " + usage);
    }

    scriptCommand parse(const std::vector<std::string>& w, int lineNumber) const {
        scriptCommand c;
        c.line = lineNumber;
        if (!number(w[0], c.frame) || c.frame < 0 || c.frame > std::numeric_limits<int>::max())
            fail("a line starts with a frame number, not '" + w[0] + "'");
        if (w.size() < 2) fail("frame " + w[0] + " has no command");
        const std::string& cmd = w[1];
        if (cmd == "key") {
            c.op = scriptOp::key;
            const char* usage = "left|right|up|down|fire|pause and down|up";
            arity(w, 2, usage);
            static const std::pair<const char*, gameButton> names[] = {
                {"left", gameButton::left}, {"right", gameButton::right}, {"up", gameButton::up},
                {"down", gameButton::down}, {"fire", gameButton::fire},   {"pause", gameButton::pause}};
            auto it = std::find_if(std::begin(names), std::end(names), [&](auto& n) { return w[2] == n.first; });
            if (it == std::end(names) || (w[3] != "down" && w[3] != "up")) fail(std::string("'key' wants ") + usage);
            c.button = it->second;
            c.down = w[3] == "down";
        } else if (cmd == "move") {
            c.op = scriptOp::move;
            arity(w, 2, "X Y, each from -1 to 1");
            if (!number(w[2], c.value.x) || !number(w[3], c.value.y) || std::fabs(c.value.x) > 1 || std::fabs(c.value.y) > 1)
                fail("'move' wants X Y, each from -1 to 1");
        } else if (cmd == "tap") {
            c.op = scriptOp::tap;
            arity(w, 2, "COL ROW");
            if (!number(w[2], c.col) || !number(w[3], c.row)) fail("'tap' wants whole numbers COL ROW");
        } else if (cmd == "press") {
            c.op = scriptOp::press;
            arity(w, 2, "PX PY");
            if (!number(w[2], c.value.x) || !number(w[3], c.value.y)) fail("'press' wants pixel coordinates PX PY");
        } else if (cmd == "release") {
            c.op = scriptOp::release;
            arity(w, 0, "no arguments");
        } else if (cmd == "nav") {
            c.op = scriptOp::nav;
            const char* usage = "up|down|left|right|submit|back";
            arity(w, 1, usage);
            static const std::pair<const char*, uiCommand> names[] = {
                {"up", uiCommand::up},         {"down", uiCommand::down},     {"left", uiCommand::left},
                {"right", uiCommand::right},   {"submit", uiCommand::submit}, {"back", uiCommand::back}};
            auto it = std::find_if(std::begin(names), std::end(names), [&](auto& n) { return w[2] == n.first; });
            if (it == std::end(names)) fail(std::string("'nav' wants ") + usage);
            c.nav = it->second;
        } else if (cmd == "dump") {
            c.op = scriptOp::dump;
            arity(w, 0, "no arguments");
        } else if (cmd == "quit") {
            c.op = scriptOp::quit;
            arity(w, 0, "no arguments");
        } else {
            fail("unknown command '" + cmd + "'");
        }
        return c;
    }
};

}  // namespace

std::vector<scriptCommand> parseHarnessScript(std::string_view text, std::string_view sourceName) {
    std::vector<scriptCommand> commands;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <= an empty rest is still visited: text ending in a newline gives one more empty line,
    // which is skipped below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Counted before the skip, so blank and comment lines keep the numbers in messages right.
        ++lineNumber;
        start = end + 1;
        const auto words = splitWords(line);
        // A # opens a comment only as the start of the first word; after a complete command it is
        // an extra word and fails arity.
        if (words.empty() || words[0].starts_with("#")) continue;
        lineParser parser{std::string(sourceName) + ":" + std::to_string(lineNumber) + ": "};
        commands.push_back(parser.parse(words, lineNumber));
    }
    // Lines may come in any frame order; the stable sort keeps those of one frame as written, so a
    // key's down stays before its up.
    std::stable_sort(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return commands;
}

}  // namespace kw
