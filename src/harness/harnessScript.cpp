/*
 * Turns script text into a list of commands ordered by frame. parseHarnessScript splits the text
 * into fields with readSourceLines and gives each line to a lineParser that carries the line's
 * place for error messages. The first bad line throws scriptError, so a caller gets either the
 * whole script or no commands at all.
 */
#include "harness/harnessScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "harness/inputNames.h"
#include "harness/rawInputCommands.h"
#include "platform/core/textLines.h"

namespace kw {
namespace {

struct lineParser {
    std::string where;  // "SOURCE:LINE: "

    // Marked noreturn because parse relies on it: the optionals are dereferenced right after a
    // failed check would have left through here.
    [[noreturn]] void fail(const std::string& problem) const { throw scriptError(where + problem); }

    // The two extra fields are the frame and the command: "5 key left down" has four fields for
    // two arguments. It reads w[1], so the caller must already know that a command is there.
    void arity(const std::vector<std::string_view>& w, std::size_t args, const char* usage) const {
        if (w.size() != args + 2) fail("'" + std::string(w[1]) + "' wants " + usage);
    }

    // Fills only the members its command uses and leaves the others at their defaults. w[0] is
    // read without a check, so each line passed in needs at least one field.
    scriptCommand parse(const std::vector<std::string_view>& w, int lineNumber) const {
        scriptCommand c;
        c.line = lineNumber;
        // Read as a long but limited to the range of int; negative frames are refused, and frame 0
        // is allowed.
        const auto frame = fieldNumber<long>(w[0]);
        if (!frame || *frame < 0 || *frame > std::numeric_limits<int>::max())
            fail("a line starts with a frame number, not '" + std::string(w[0]) + "'");
        c.frame = *frame;
        if (w.size() < 2) fail("frame " + std::string(w[0]) + " has no command");
        const std::string_view cmd = w[1];
        if (cmd == "key") {
            c.op = scriptOp::key;
            const char* usage = "left|right|up|down|fire|pause|hint and down|up";
            arity(w, 2, usage);
            // codeNamed gives the index in the name table, which is cast straight to the enum, so
            // the table must keep the enum's order.
            const auto button = codeNamed(gameButtonNames, w[2]);
            if (!button || (w[3] != "down" && w[3] != "up")) fail(std::string("'key' wants ") + usage);
            c.button = gameButton(*button);
            c.down = w[3] == "down";
        } else if (cmd == "move") {
            c.op = scriptOp::move;
            arity(w, 2, "X Y, each from -1 to 1");
            const auto x = fieldNumber<float>(w[2]), y = fieldNumber<float>(w[3]);
            if (!x || !y || std::fabs(*x) > 1 || std::fabs(*y) > 1)
                fail("'move' wants X Y, each from -1 to 1");
            c.value = {*x, *y};
        } else if (cmd == "tap") {
            c.op = scriptOp::tap;
            arity(w, 2, "COL ROW");
            const auto col = fieldNumber<int>(w[2]), row = fieldNumber<int>(w[3]);
            // Far beyond any play field, and small enough to turn into pixels exactly.
            constexpr int cells = 10000;
            // Negative cells are accepted, so a script can also tap outside the field.
            if (!col || !row || *col < -cells || *col > cells || *row < -cells || *row > cells)
                fail("'tap' wants whole numbers COL ROW from -10000 to 10000");
            c.col = *col;
            c.row = *row;
        } else if (cmd == "press") {
            c.op = scriptOp::press;
            arity(w, 2, "PX PY");
            const auto x = fieldNumber<float>(w[2]), y = fieldNumber<float>(w[3]);
            constexpr float pixels = 1e6f;
            if (!x || !y || std::fabs(*x) > pixels || std::fabs(*y) > pixels)
                fail("'press' wants pixel coordinates PX PY from -1000000 to 1000000");
            c.value = {*x, *y};
        } else if (cmd == "release") {
            c.op = scriptOp::release;
            arity(w, 0, "no arguments");
        } else if (cmd == "nav") {
            c.op = scriptOp::nav;
            const char* usage = "up|down|left|right|submit|back";
            arity(w, 1, usage);
            const auto command = codeNamed(uiCommandNames, w[2]);
            if (!command) fail(std::string("'nav' wants ") + usage);
            c.nav = uiCommand(*command);
        } else if (cmd == "hint") {
            // One press of the hint button, let go on the next frame.
            c.op = scriptOp::hint;
            arity(w, 0, "no arguments");
        } else if (cmd == "dump") {
            c.op = scriptOp::dump;
            arity(w, 0, "no arguments");
        } else if (cmd == "quit") {
            c.op = scriptOp::quit;
            arity(w, 0, "no arguments");
        } else if (auto raw = parseRawInput(w, where)) {
            // Raw commands are tried last, so none of them can take over a name handled above. An
            // empty result falls through to the unknown command error.
            c.op = scriptOp::event;
            c.event = *raw;
        } else {
            fail("unknown command '" + std::string(cmd) + "'");
        }
        return c;
    }
};

}  // namespace

std::vector<scriptCommand> parseHarnessScript(std::string_view text, std::string_view sourceName) {
    std::vector<scriptCommand> commands;
    for (const sourceLine& l : readSourceLines(text, trailingComments::keep)) {
        lineParser parser{sourcePlace(sourceName, l.number)};
        commands.push_back(parser.parse(l.fields, l.number));
    }
    // Lines may be written out of order: frames 5, 2, 5 become 2, 5, 5. The sort has to be stable,
    // or a key's down and up on the same frame could change places.
    std::stable_sort(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return commands;
}

}  // namespace kw
