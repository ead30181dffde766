#pragma once
#include <string>

#include "platform/core/vec.h"

namespace kw {

// One raw event as a backend or the harness hands it to the input system, before any binding
// reads it. Recording these and queueing them again replays a session exactly.
enum class inputEventKind {
    keyDown,
    keyUp,
    padDown,
    padUp,
    padAxis,
    padRemoved,
    pointerDown,
    pointerMove,
    pointerUp,
    gameDown,
    gameUp,
    scriptedMove,
    navigate,
    releaseAll,
    textPasted,
};

struct inputEvent {
    inputEventKind kind;
    int code = 0;    // key, pad button, axis, game button or ui command
    int device = 0;  // pad or pointer id
    vec2 value{};    // axis value in x, pointer pixel, scripted move
    bool repeat = false;
    std::string text{};  // pasted text
};

}  // namespace kw
