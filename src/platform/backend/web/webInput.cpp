/*
 * Passes the browser's keyboard and game pad input on to the inputSystem. Keys, loss of focus and
 * hiding of the page arrive through callbacks that the constructor registers, and these reach the
 * inputSystem directly through their user pointer. Pads are polled instead: pollPads takes a
 * sample, and pollPad compares each pad with its snapshot in pads_ so that only differences are
 * reported. Until the page has seen a pad, polling stops before it touches the browser's gamepad
 * data.
 */
#include "platform/backend/web/webInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/input/inputSystem.h"

namespace kw {
namespace {

// The page (page.js) listens for a pad's announcement; reading pads before one came would keep
// the browser polling for them all the time.
// clang-format off
EM_JS(int, pagePadSeen, (), { return kwPage.padSeen() ? 1 : 0; });
EM_JS(void, pageListenForPads, (int on), { kwPage.listenForPads(Boolean(on)); });
// clang-format on

std::optional<keyCode> keyFor(const char* code) {
    // The names are KeyboardEvent.code values, which stand for a key's position and not the letter
    // printed on it: KeyW is the same place on any layout. Both Enter keys give the same keyCode.
    static constexpr struct {
        const char* code;
        keyCode key;
    } table[] = {
        {"ArrowLeft", keyCode::left},
        {"ArrowRight", keyCode::right},
        {"ArrowUp", keyCode::up},
        {"ArrowDown", keyCode::down},
        {"Space", keyCode::space},
        {"Enter", keyCode::enter},
        {"NumpadEnter", keyCode::enter},
        {"Escape", keyCode::escape},
        {"KeyA", keyCode::a},
        {"KeyB", keyCode::b},
        {"KeyC", keyCode::c},
        {"KeyD", keyCode::d},
        {"KeyE", keyCode::e},
        {"KeyF", keyCode::f},
        {"KeyG", keyCode::g},
        {"KeyH", keyCode::h},
        {"KeyI", keyCode::i},
        {"KeyJ", keyCode::j},
        {"KeyK", keyCode::k},
        {"KeyL", keyCode::l},
        {"KeyM", keyCode::m},
        {"KeyN", keyCode::n},
        {"KeyO", keyCode::o},
        {"KeyP", keyCode::p},
        {"KeyQ", keyCode::q},
        {"KeyR", keyCode::r},
        {"KeyS", keyCode::s},
        {"KeyT", keyCode::t},
        {"KeyU", keyCode::u},
        {"KeyV", keyCode::v},
        {"KeyW", keyCode::w},
        {"KeyX", keyCode::x},
        {"KeyY", keyCode::y},
        {"KeyZ", keyCode::z},
        {"Digit0", keyCode::digit0},
        {"Digit1", keyCode::digit1},
        {"Digit2", keyCode::digit2},
        {"Digit3", keyCode::digit3},
        {"Digit4", keyCode::digit4},
        {"Digit5", keyCode::digit5},
        {"Digit6", keyCode::digit6},
        {"Digit7", keyCode::digit7},
        {"Digit8", keyCode::digit8},
        {"Digit9", keyCode::digit9},
        {"Tab", keyCode::tab},
        {"Backspace", keyCode::backspace},
        {"Insert", keyCode::insert},
        {"Delete", keyCode::del},
        {"Home", keyCode::home},
        {"End", keyCode::end},
        {"PageUp", keyCode::pageUp},
        {"PageDown", keyCode::pageDown},
        {"ShiftLeft", keyCode::leftShift},
        {"ShiftRight", keyCode::rightShift},
        {"ControlLeft", keyCode::leftCtrl},
        {"ControlRight", keyCode::rightCtrl},
        {"AltLeft", keyCode::leftAlt},
        {"AltRight", keyCode::rightAlt},
        {"Minus", keyCode::minus},
        {"Equal", keyCode::equals},
        {"BracketLeft", keyCode::leftBracket},
        {"BracketRight", keyCode::rightBracket},
        {"Semicolon", keyCode::semicolon},
        {"Quote", keyCode::apostrophe},
        {"Comma", keyCode::comma},
        {"Period", keyCode::period},
        {"Slash", keyCode::slash},
        {"Backslash", keyCode::backslash},
        {"Backquote", keyCode::grave},
    };
    for (const auto& entry : table)
        if (std::strcmp(entry.code, code) == 0) return entry.key;
    // A key outside the table, such as F5, has no keyCode; onKey then leaves it to the browser.
    return std::nullopt;
}

// Buttons of the standard layout by index; 6 and 7, the triggers, are read as axes instead.
std::optional<padButton> buttonFor(int index) {
    // Indices without a case, the triggers among them, give nullopt, and pollPad then reports no
    // button event.
    switch (index) {
        case 0:
            return padButton::a;
        case 1:
            return padButton::b;
        case 2:
            return padButton::x;
        case 3:
            return padButton::y;
        case 4:
            return padButton::leftShoulder;
        case 5:
            return padButton::rightShoulder;
        case 8:
            return padButton::back;
        case 9:
            return padButton::start;
        case 10:
            return padButton::leftStick;
        case 11:
            return padButton::rightStick;
        case 12:
            return padButton::dpadUp;
        case 13:
            return padButton::dpadDown;
        case 14:
            return padButton::dpadLeft;
        case 15:
            return padButton::dpadRight;
        case 16:
            return padButton::guide;
        default:
            return std::nullopt;
    }
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // Chords with Ctrl, Alt or Meta stay with the browser, such as Ctrl+R to reload: EM_FALSE
    // leaves its default action in place.
    if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
    const auto key = keyFor(e->code);
    if (!key) return EM_FALSE;
    auto& input = *static_cast<inputSystem*>(user);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN)
        input.keyDown(*key, e->repeat != 0);
    else
        input.keyUp(*key);
    return EM_TRUE;  // arrows and Space would scroll the page
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    // A key let go while another window has the focus sends no keyup here, so it would seem held
    // for good unless everything is released now.
    static_cast<inputSystem*>(user)->releaseAll();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // Only hiding releases the input; the same event on becoming visible again needs nothing.
    if (e->hidden) static_cast<inputSystem*>(user)->releaseAll();
    return EM_FALSE;
}

}  // namespace

webInput::webInput(inputSystem& input) : input_(input) {
    // The user pointer must be the inputSystem itself, since the callbacks cast it straight back
    // to that type. Nothing here unregisters them, so the inputSystem has to outlive the page's
    // events. `true` asks for the capture phase, in which the window's handlers run before those
    // of elements inside the page.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input_, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input_, true, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input_, true, onBlur);
    emscripten_set_visibilitychange_callback(&input_, true, onVisibility);
}

void webInput::listenForPads(bool on) {
    // The game loop calls this every frame; only a change crosses over to the page.
    if (on == listening_) return;
    listening_ = on;
    pageListenForPads(on);
}

void webInput::pollPads() {
    // Once true it stays true, and the page is not asked again.
    padSeen_ = padSeen_ || pagePadSeen() != 0;
    // Emscripten answers the count and status calls below from the last sample, so sampling has to
    // come first.
    if (!padSeen_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    // The list grows but never shrinks. If the count falls from 2 to 1, slot 1 is still visited,
    // found absent and released.
    if (count > int(pads_.size())) pads_.resize(std::size_t(count));
    for (int i = 0; i < int(pads_.size()); ++i) pollPad(i, pads_[std::size_t(i)]);
}

void webInput::pollPad(int index, padSnapshot& last) {
    EmscriptenGamepadEvent pad;
    const bool present =
        emscripten_get_gamepad_status(index, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected;
    if (!present) {
        // releasePad resets the snapshot, so a pad that stays away is reported as removed once and
        // not on each poll.
        if (last.connected) releasePad(index, last);
        return;
    }
    last.connected = true;
    for (int b = 0; b < buttonCount; ++b) {
        // A button the pad does not have reads as up.
        const bool down = b < pad.numButtons && pad.digitalButton[b];
        if (down == last.buttons[std::size_t(b)]) continue;
        // Stored before the lookup, so an index without a padButton also counts as handled and is
        // not taken for a change on the next poll.
        last.buttons[std::size_t(b)] = down;
        if (const auto button = buttonFor(b)) {
            if (down)
                input_.padButtonDown(index, *button);
            else
                input_.padButtonUp(index, *button);
        }
    }
    // An axis the pad lacks rests at 0, and values slightly outside the range are cut to -1 to 1.
    const auto axis = [&](int i) {
        return i < pad.numAxes ? std::clamp(float(pad.axis[i]), -1.0f, 1.0f) : 0.0f;
    };
    // Triggers come from the analog value of a button, 0 when released to 1 when fully pulled; a
    // half pull arrives as about 0.5.
    const auto trigger = [&](int b) {
        return b < pad.numButtons ? std::clamp(float(pad.analogButton[b]), 0.0f, 1.0f) : 0.0f;
    };
    // The browser's stick y points down; ours points up.
    const std::array<float, axisCount> axes{axis(0), -axis(1), axis(2), -axis(3), trigger(6), trigger(7)};
    // The index is cast to padAxis, so the order of `axes` must match that enum. Negating a
    // resting stick gives -0.0, which compares equal to 0.0 and so raises no event.
    for (int a = 0; a < axisCount; ++a) {
        if (axes[std::size_t(a)] == last.axes[std::size_t(a)]) continue;
        last.axes[std::size_t(a)] = axes[std::size_t(a)];
        input_.padAxisMoved(index, padAxis(a), axes[std::size_t(a)]);
    }
}

void webInput::releasePad(int index, padSnapshot& last) {
    input_.padRemoved(index);
    // Starting again from an empty snapshot means that a pad which returns with a button held has
    // it reported as a new press.
    last = {};
}

}  // namespace kw
