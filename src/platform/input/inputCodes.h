#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace kw {

// Our own key codes: backends translate theirs, so game and harness never see a backend's.
// The letters, digits and the usual named keys, so that any of them can be bound to an action.
// Stored bindings keep these numbers: add new keys at the end only.
enum class keyCode {
    unknown,
    left,
    right,
    up,
    down,
    w,
    a,
    s,
    d,
    space,
    enter,
    z,
    escape,
    p,
    h,
    b,
    c,
    e,
    f,
    g,
    i,
    j,
    k,
    l,
    m,
    n,
    o,
    q,
    r,
    t,
    u,
    v,
    x,
    y,
    digit0,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    tab,
    backspace,
    insert,
    del,
    home,
    end,
    pageUp,
    pageDown,
    leftShift,
    rightShift,
    leftCtrl,
    rightCtrl,
    leftAlt,
    rightAlt,
    minus,
    equals,
    leftBracket,
    rightBracket,
    semicolon,
    apostrophe,
    comma,
    period,
    slash,
    backslash,
    grave,
    count
};
inline constexpr std::size_t keyCodeCount = static_cast<std::size_t>(keyCode::count);

// The keys' names by enum value: the script's names, and (in capitals) what the key screen shows.
// clang-format off
inline constexpr std::array<std::string_view, keyCodeCount> keyCodeNames = {
    "unknown",
    "left", "right", "up", "down",
    "w", "a", "s", "d",
    "space", "enter", "z", "escape", "p", "h",
    "b", "c", "e", "f", "g", "i", "j", "k", "l", "m", "n", "o", "q", "r", "t", "u", "v", "x", "y",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "tab", "backspace", "insert", "delete", "home", "end", "pageup", "pagedown",
    "lshift", "rshift", "lctrl", "rctrl", "lalt", "ralt",
    "minus", "equals", "lbracket", "rbracket", "semicolon", "apostrophe", "comma", "period", "slash", "backslash",
    "grave"};
// clang-format on
static_assert(keyCodeNames.back() == "grave", "a key code without a name, or a name without a code");

enum class padButton {
    a,
    b,
    x,
    y,
    back,
    guide,
    start,
    leftStick,
    rightStick,
    leftShoulder,
    rightShoulder,
    dpadUp,
    dpadDown,
    dpadLeft,
    dpadRight,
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
