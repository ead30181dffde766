#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/inputCodes.h"
#include "platform/input/inputEvent.h"

namespace kw {

// One line of a harness script: `FRAME COMMAND ARGS`, applied before the step of FRAME
// (frame 0 is the first step).
//   key left|right|up|down|fire|pause|hint down|up   a game control (not UI navigation)
//   move X Y                                    the move action's value, each −1..1
//   tap COL ROW                                 press on the centre of a play-field cell, release next frame
//   press PX PY / release                       the pointer, in framebuffer pixels
//   nav up|down|left|right|submit|back          UI navigation
//   hint                                        press the hint button, release next frame
//   dump / quit
// Raw input, as a device gives it (what `--record` writes):
//   rawkey NAME down|up|repeat                  a keyboard key by our key code name
//   pad N BUTTON down|up / axis N AXIS VALUE    a pad button; a pad axis (−1..1)
//   unplug N                                    pad N is gone
//   pointer ID down|move|up PX PY               a pointer by id (the mouse is −1), in framebuffer pixels
//   releaseall                                  focus lost: every held control let go
//   paste TEXT                                  text pasted (%XX for a space, '%', '#', other bytes)
// Blank lines and lines starting with '#' are skipped.
enum class scriptOp { key, move, tap, press, release, nav, hint, dump, quit, event };

struct scriptCommand {
    long frame = 0;
    scriptOp op = scriptOp::dump;
    int line = 0;
    gameButton button = gameButton::fire;          // key
    bool down = false;                             // key
    vec2 value{};                                  // move, press
    int col = 0, row = 0;                          // tap
    uiCommand nav = uiCommand::submit;             // nav
    inputEvent event{inputEventKind::releaseAll};  // event: queued as it is
};

// "SOURCE:LINE: problem" for a bad line.
class scriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The commands sorted by frame; lines of the same frame keep their order. Throws scriptError.
std::vector<scriptCommand> parseHarnessScript(std::string_view text, std::string_view sourceName);

}  // namespace kw
