/*
 * Turns one split script line into an input event for a raw key, pad, axis, pointer, paste or
 * release of everything. parseRawInput hands the error prefix to a rawLineParser, whose parse
 * picks a branch by the command word, checks the field count, then the names and numbers, and
 * builds the event. An unknown command yields nullopt, whereas a known command with wrong
 * arguments ends in fail, which throws scriptError.
 */
#include "harness/rawInputCommands.h"

#include <cmath>

#include "harness/harnessScript.h"
#include "harness/inputNames.h"
#include "harness/scriptText.h"
#include "platform/core/textLines.h"

namespace kw {
namespace {

struct rawLineParser {
    // Held by reference, so the string must outlive the parser; parseRawInput uses the parser
    // within a single expression.
    const std::string& where;  // "SOURCE:LINE: "

    // Being noreturn, it lets parse dereference its optionals right after a check that calls this.
    [[noreturn]] void fail(const std::string& problem) const { throw scriptError(where + problem); }

    void arity(const std::vector<std::string_view>& w, std::size_t args, const char* usage) const {
        // The two extra fields are the frame and the command, so 'pad' with 3 arguments needs 5
        // fields. This has to run before a branch reads w[2] or beyond, since the branches index
        // without a check of their own.
        if (w.size() != args + 2) fail("'" + std::string(w[1]) + "' wants " + usage);
    }

    // Reads w[1] at once, so the caller must pass at least two fields.
    std::optional<inputEvent> parse(const std::vector<std::string_view>& w) const {
        const std::string_view cmd = w[1];
        inputEvent e{inputEventKind::releaseAll};
        if (cmd == "rawkey") {
            const char* usage =
                "a key name (left right up down w a s d space enter z escape p h) and down|up|repeat";
            arity(w, 2, usage);
            const auto key = codeNamed(keyNames, w[2]);
            if (!key || (w[3] != "down" && w[3] != "up" && w[3] != "repeat"))
                fail(std::string("'rawkey' wants ") + usage);
            // A repeat is a keyDown whose last member is true; "down" gives the same event with
            // false there.
            e = {w[3] == "up" ? inputEventKind::keyUp : inputEventKind::keyDown,
                 *key,
                 0,
                 {},
                 w[3] == "repeat"};
        } else if (cmd == "pad") {
            const char* usage =
                "N, a button name (a b x y back guide start leftStick rightStick leftShoulder "
                "rightShoulder dpadUp dpadDown dpadLeft dpadRight) and down|up";
            arity(w, 3, usage);
            const auto button = codeNamed(padButtonNames, w[3]);
            if (!button || (w[4] != "down" && w[4] != "up")) fail(std::string("'pad' wants ") + usage);
            e = {w[4] == "down" ? inputEventKind::padDown : inputEventKind::padUp, *button,
                 device(w[2], "pad")};
        } else if (cmd == "axis") {
            const char* usage =
                "N, an axis (leftX leftY rightX rightY leftTrigger rightTrigger) and VALUE from -1 to 1";
            arity(w, 3, usage);
            const auto axis = codeNamed(padAxisNames, w[3]);
            const auto value = fieldNumber<float>(w[4]);
            // Both ends of the range are allowed: -1 and 1 pass, 1.5 fails. The null test stands
            // first because the range test dereferences the value.
            if (!axis || !value || std::fabs(*value) > 1) fail(std::string("'axis' wants ") + usage);
            e = {inputEventKind::padAxis, *axis, device(w[2], "axis"), {*value, 0}};
        } else if (cmd == "unplug") {
            arity(w, 1, "N");
            e = {inputEventKind::padRemoved, 0, device(w[2], "unplug")};
        } else if (cmd == "pointer") {
            const char* usage = "ID, down|move|up and pixel coordinates PX PY from -1000000 to 1000000";
            arity(w, 4, usage);
            const auto x = fieldNumber<float>(w[4]), y = fieldNumber<float>(w[5]);
            constexpr float pixels = 1e6f;
            if (!x || !y || std::fabs(*x) > pixels || std::fabs(*y) > pixels)
                fail(std::string("'pointer' wants ") + usage);
            const std::string_view phase = w[3];
            if (phase != "down" && phase != "move" && phase != "up")
                fail(std::string("'pointer' wants ") + usage);
            // The phase was checked above, so the last case can only be "up".
            const auto kind = phase == "down"   ? inputEventKind::pointerDown
                              : phase == "move" ? inputEventKind::pointerMove
                                                : inputEventKind::pointerUp;
            e = {kind, 0, device(w[2], "pointer"), {*x, *y}};
        } else if (cmd == "paste") {
            const char* usage = "TEXT, one word with %XX for a space, '%', '#' or any byte not printable";
            arity(w, 1, usage);
            // The word is decoded here, so "a%20b" is queued as "a b"; a malformed escape gives
            // none and fails the line.
            const std::optional<std::string> text = readScriptText(w[2]);
            if (!text) fail(std::string("'paste' wants ") + usage);
            e = {inputEventKind::textPasted};
            e.text = *text;
        } else if (cmd == "releaseall") {
            arity(w, 0, "no arguments");
            e = {inputEventKind::releaseAll};
        } else {
            return std::nullopt;
        }
        return e;
    }

    // Takes cmd only for the message, so the error names the command whose id is wrong.
    int device(std::string_view field, const char* cmd) const {
        const auto id = fieldNumber<int>(field);
        if (!id)
            fail("'" + std::string(cmd) + "' wants a whole number device id, not '" + std::string(field) +
                 "'");
        return *id;
    }
};

}  // namespace

std::optional<inputEvent> parseRawInput(const std::vector<std::string_view>& fields,
                                        const std::string& where) {
    return rawLineParser{where}.parse(fields);
}

}  // namespace kw
