#pragma once

namespace kw {

// Our own key codes: backends translate theirs, so game and harness never see a backend's.
// Only keys that some binding or the backends use are listed.
enum class keyCode {
    unknown,
    left, right, up, down,
    w, a, s, d,
    space, enter, z, escape, p, h,
};

enum class padButton {
    a, b, x, y,
    back, guide, start,
    leftStick, rightStick, leftShoulder, rightShoulder,
    dpadUp, dpadDown, dpadLeft, dpadRight,
};

// Stick axes run −1..1 with y positive upwards (backends flip screen-style axes); triggers 0..1.
enum class padAxis { leftX, leftY, rightX, rightY, leftTrigger, rightTrigger };
inline constexpr int padAxisCount = 6;

// The game's controls as the harness presses them: they drive the game actions only and not UI
// navigation, so that a script's `key down` never moves a menu selection by accident.
enum class gameButton { left, right, up, down, fire, pause, hint };

enum class uiCommand { up, down, left, right, submit, back };

// The mouse drives the pointer with this id; touches use their finger ids (never negative).
inline constexpr int mousePointerId = -1;

}  // namespace kw
