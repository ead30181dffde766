/*
 * Records input events as script lines while a session runs. The constructor writes the header and
 * then registers an observer on the input system; each event it receives goes through scriptLine
 * and command to become text, and write puts it on the stream. finish stops listening and adds the
 * closing quit line, while the destructor only stops listening.
 */
#include "harness/inputRecorder.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "harness/inputNames.h"
#include "harness/scriptText.h"
#include "platform/input/inputSystem.h"

namespace kw {
namespace {

std::string pair(vec2 v) { return scriptNumber(v.x) + ' ' + scriptNumber(v.y); }

// Gives the part of the line after the frame number. Codes are looked up in the name tables the
// script reader shares, and a code outside its table becomes "unknown".
std::string command(const inputEvent& e) {
    const std::string device = std::to_string(e.device);
    switch (e.kind) {
        case inputEventKind::keyDown:
            return "rawkey " + std::string(nameOfCode(keyNames, e.code)) + (e.repeat ? " repeat" : " down");
        case inputEventKind::keyUp:
            return "rawkey " + std::string(nameOfCode(keyNames, e.code)) + " up";
        case inputEventKind::padDown:
            return "pad " + device + ' ' + std::string(nameOfCode(padButtonNames, e.code)) + " down";
        case inputEventKind::padUp:
            return "pad " + device + ' ' + std::string(nameOfCode(padButtonNames, e.code)) + " up";
        case inputEventKind::padAxis:
            return "axis " + device + ' ' + std::string(nameOfCode(padAxisNames, e.code)) + ' ' +
                   scriptNumber(e.value.x);
        case inputEventKind::padRemoved:
            return "unplug " + device;
        case inputEventKind::pointerDown:
            return "pointer " + device + " down " + pair(e.value);
        case inputEventKind::pointerMove:
            return "pointer " + device + " move " + pair(e.value);
        case inputEventKind::pointerUp:
            return "pointer " + device + " up " + pair(e.value);
        case inputEventKind::gameDown:
            return "key " + std::string(nameOfCode(gameButtonNames, e.code)) + " down";
        case inputEventKind::gameUp:
            return "key " + std::string(nameOfCode(gameButtonNames, e.code)) + " up";
        case inputEventKind::scriptedMove:
            return "move " + pair(e.value);
        case inputEventKind::navigate:
            return "nav " + std::string(nameOfCode(uiCommandNames, e.code));
        case inputEventKind::releaseAll:
            return "releaseall";
        case inputEventKind::textPasted:
            return "paste " + scriptText(e.text);
    }
    // Reached only by a kind that matches no case, so that the function still returns a valid
    // command.
    return "releaseall";
}

}  // namespace

// 0.5 gives "0.5" and 0.1f gives "0.100000001". The longest finite result, such as
// -1.23456789e-38, has 15 characters and fits the buffer easily.
std::string scriptNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string scriptLine(long frame, const inputEvent& e) { return std::to_string(frame) + ' ' + command(e); }

// Both references are kept, so the input system and the stream must outlive the recorder. The
// header is split at line ends so that each of its lines gets its own "# ", and it is written
// before the observer is set so that no event can precede it.
inputRecorder::inputRecorder(inputSystem& input, std::ostream& out, const std::string& header)
    : input_(input), out_(out) {
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) write("# " + line);
    input_.setObserver([this](long frame, const inputEvent& e) { write(scriptLine(frame, e)); });
}

// The observer holds this object's address, so it has to be replaced before the object goes away.
inputRecorder::~inputRecorder() { input_.setObserver({}); }

// Listening stops first so that no event line can follow the quit. The stream keeps its error
// state, so a write that failed earlier in the session also makes this return false.
bool inputRecorder::finish() {
    input_.setObserver({});
    write(std::to_string(input_.frame()) + " quit");
    return static_cast<bool>(out_);
}

void inputRecorder::write(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

}  // namespace kw
