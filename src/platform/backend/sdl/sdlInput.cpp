/*
 * Turns SDL events into calls on the input system, one event per handle() call. Lookup functions
 * translate SDL's keys, buttons and axes into the engine's codes and give nullopt for those
 * without one, which handle() drops while still reporting the event as handled. Mouse and finger
 * positions go through windowMapping and arrive in framebuffer pixels, so the mapping has to match
 * the window's present size; the loop measures again when that changes. Open controllers stay in
 * pads_, keyed by instance id, from their added event until their removed event or the destructor.
 */
#include "platform/backend/sdl/sdlInput.h"

#include <algorithm>
#include <optional>

#include "platform/input/inputSystem.h"

namespace kw {
namespace {

// SDL numbers the digit keys 1 to 9 in a row, so they are mapped by offset: SDL_SCANCODE_3 is 2
// past SDL_SCANCODE_1 and becomes digit1 + 2. This needs digit1 to digit9 to stay in a row in
// keyCode too.
std::optional<keyCode> keyFor(SDL_Scancode s) {
    // Scancodes, so that WASD sit under the same fingers on every keyboard layout.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return keyCode(int(keyCode::digit1) + (s - SDL_SCANCODE_1));
    switch (s) {
        case SDL_SCANCODE_LEFT:
            return keyCode::left;
        case SDL_SCANCODE_RIGHT:
            return keyCode::right;
        case SDL_SCANCODE_UP:
            return keyCode::up;
        case SDL_SCANCODE_DOWN:
            return keyCode::down;
        case SDL_SCANCODE_W:
            return keyCode::w;
        case SDL_SCANCODE_A:
            return keyCode::a;
        case SDL_SCANCODE_S:
            return keyCode::s;
        case SDL_SCANCODE_D:
            return keyCode::d;
        case SDL_SCANCODE_SPACE:
            return keyCode::space;
        // Both Enter keys give one code, so the game cannot tell them apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return keyCode::enter;
        case SDL_SCANCODE_Z:
            return keyCode::z;
        case SDL_SCANCODE_ESCAPE:
            return keyCode::escape;
        case SDL_SCANCODE_P:
            return keyCode::p;
        case SDL_SCANCODE_H:
            return keyCode::h;
        case SDL_SCANCODE_B:
            return keyCode::b;
        case SDL_SCANCODE_C:
            return keyCode::c;
        case SDL_SCANCODE_E:
            return keyCode::e;
        case SDL_SCANCODE_F:
            return keyCode::f;
        case SDL_SCANCODE_G:
            return keyCode::g;
        case SDL_SCANCODE_I:
            return keyCode::i;
        case SDL_SCANCODE_J:
            return keyCode::j;
        case SDL_SCANCODE_K:
            return keyCode::k;
        case SDL_SCANCODE_L:
            return keyCode::l;
        case SDL_SCANCODE_M:
            return keyCode::m;
        case SDL_SCANCODE_N:
            return keyCode::n;
        case SDL_SCANCODE_O:
            return keyCode::o;
        case SDL_SCANCODE_Q:
            return keyCode::q;
        case SDL_SCANCODE_R:
            return keyCode::r;
        case SDL_SCANCODE_T:
            return keyCode::t;
        case SDL_SCANCODE_U:
            return keyCode::u;
        case SDL_SCANCODE_V:
            return keyCode::v;
        case SDL_SCANCODE_X:
            return keyCode::x;
        case SDL_SCANCODE_Y:
            return keyCode::y;
        // Zero needs its own case: in SDL's numbering it follows 9 instead of preceding 1.
        case SDL_SCANCODE_0:
            return keyCode::digit0;
        case SDL_SCANCODE_TAB:
            return keyCode::tab;
        case SDL_SCANCODE_BACKSPACE:
            return keyCode::backspace;
        case SDL_SCANCODE_INSERT:
            return keyCode::insert;
        case SDL_SCANCODE_DELETE:
            return keyCode::del;
        case SDL_SCANCODE_HOME:
            return keyCode::home;
        case SDL_SCANCODE_END:
            return keyCode::end;
        case SDL_SCANCODE_PAGEUP:
            return keyCode::pageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return keyCode::pageDown;
        case SDL_SCANCODE_LSHIFT:
            return keyCode::leftShift;
        case SDL_SCANCODE_RSHIFT:
            return keyCode::rightShift;
        case SDL_SCANCODE_LCTRL:
            return keyCode::leftCtrl;
        case SDL_SCANCODE_RCTRL:
            return keyCode::rightCtrl;
        case SDL_SCANCODE_LALT:
            return keyCode::leftAlt;
        case SDL_SCANCODE_RALT:
            return keyCode::rightAlt;
        case SDL_SCANCODE_MINUS:
            return keyCode::minus;
        case SDL_SCANCODE_EQUALS:
            return keyCode::equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return keyCode::leftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return keyCode::rightBracket;
        case SDL_SCANCODE_SEMICOLON:
            return keyCode::semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return keyCode::apostrophe;
        case SDL_SCANCODE_COMMA:
            return keyCode::comma;
        case SDL_SCANCODE_PERIOD:
            return keyCode::period;
        case SDL_SCANCODE_SLASH:
            return keyCode::slash;
        case SDL_SCANCODE_BACKSLASH:
            return keyCode::backslash;
        case SDL_SCANCODE_GRAVE:
            return keyCode::grave;
        // A key without a case above loses both its press and its release.
        default:
            return std::nullopt;
    }
}

// Buttons without a case give nullopt, and handle() drops their press and release alike.
std::optional<padButton> buttonFor(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return padButton::a;
        case SDL_CONTROLLER_BUTTON_B:
            return padButton::b;
        case SDL_CONTROLLER_BUTTON_X:
            return padButton::x;
        case SDL_CONTROLLER_BUTTON_Y:
            return padButton::y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return padButton::back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return padButton::guide;
        case SDL_CONTROLLER_BUTTON_START:
            return padButton::start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return padButton::leftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return padButton::rightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return padButton::leftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return padButton::rightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return padButton::dpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return padButton::dpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return padButton::dpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return padButton::dpadRight;
        default:
            return std::nullopt;
    }
}

// Sticks and triggers share one axis type; scaling and direction are left to handle().
std::optional<padAxis> axisFor(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return padAxis::leftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return padAxis::leftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return padAxis::rightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return padAxis::rightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return padAxis::leftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return padAxis::rightTrigger;
        default:
            return std::nullopt;
    }
}

// Ctrl+V (Cmd+V on a Mac keyboard) or Shift+Insert, by the key's meaning in the player's layout.
bool pasteChord(const SDL_Keysym& key) {
    // The modifier masks cover the left and right keys, and one common bit is enough, so other
    // modifiers held at the same time do not stop the paste.
    return (key.sym == SDLK_v && (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0) ||
           (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT) != 0);
}

// Passes the clipboard on as one string; without text in it pasteText() is not called at all.
void pasteClipboard(inputSystem& input) {
    if (!SDL_HasClipboardText()) return;
    char* text = SDL_GetClipboardText();  // an empty string when it fails; never null in SDL2
    if (text && *text) input.pasteText(text);
    // SDL hands over a copy that must be freed with SDL_free, also when it is empty; the pointer
    // is dead after this.
    SDL_free(text);
}

// Touch fingers get small non-negative ids; the mouse has its own.
int fingerId(SDL_FingerID id) { return int(id & 0x3fffffff); }

}  // namespace

// Works in two steps: window coordinates to surface pixels, then, less the picture's corner, to
// framebuffer pixels. With a window 800 wide, a surface of 1600 and a 384-pixel framebuffer shown
// 1536 wide from x = 32, windowX 416 becomes 832, then (832 - 32) * 384 / 1536 = 200. The result
// is not clamped: a point on the bars around the picture comes out negative or past the
// framebuffer's size. The max(1, ...) keeps a zero size from dividing by zero.
vec2 windowMapping::toFramebuffer(float windowX, float windowY) const {
    const float ox = windowX * float(outputWidth) / float(std::max(1, windowWidth));
    const float oy = windowY * float(outputHeight) / float(std::max(1, windowHeight));
    return {(ox - picture.x) * framebufferWidth / float(std::max(1, picture.width)),
            (oy - picture.y) * framebufferHeight / float(std::max(1, picture.height))};
}

// Closes the pads still plugged in at the end. This has to come before SDL_Quit(): sdlLoop
// declares its sdlSession ahead of its sdlInput, and members are destroyed in reverse order, so
// keep them that way round.
sdlInput::~sdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// The result tells whether the event's type is known here, not whether anything was passed on. The
// loop keeps F11 and Alt+Enter presses to itself, but their releases still arrive here.
bool sdlInput::handle(const SDL_Event& e, inputSystem& input, const windowMapping& m) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Tested before the plain key, so the V or Insert of a paste is not sent as a key
            // press too. Holding the chord pastes once, since repeats are swallowed. The release
            // still goes on as a keyUp() with no keyDown() before it.
            if (pasteChord(e.key.keysym)) {
                if (e.key.repeat == 0) pasteClipboard(input);
                return true;
            }
            // Repeats are passed on with a flag, so the input system can tell a held key from a
            // fresh press.
            if (auto k = keyFor(e.key.keysym.scancode)) input.keyDown(*k, e.key.repeat != 0);
            return true;
        case SDL_KEYUP:
            if (auto k = keyFor(e.key.keysym.scancode)) input.keyUp(*k);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the other controller events it is an
            // instance id; the id is therefore asked of the opened pad. A pad that fails to open
            // is skipped, and a later added event may try again.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // Opening an open pad again returns the same object with its reference count
                // raised, so closing it here drops just the extra reference and the stored pointer
                // stays good.
                if (pads_.count(id))
                    SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start twice
                else
                    pads_[id] = pad;
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad that was never stored is ignored, so padRemoved() is called once for a pad
            // that was open.
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                input.padRemoved(e.cdevice.which);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto b = buttonFor(e.cbutton.button)) input.padButtonDown(e.cbutton.which, *b);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = buttonFor(e.cbutton.button)) input.padButtonUp(e.cbutton.which, *b);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (auto a = axisFor(e.caxis.axis)) {
                // SDL's range is -32768 to 32767, so full negative would come out just below -1
                // without the clamp. Triggers run from 0 to 32767 and so give 0 to 1.
                float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
                // SDL's stick values grow downwards: a stick pushed fully up reads -32768, is
                // clamped to -1 and is sent as 1.
                if (*a == padAxis::leftY || *a == padAxis::rightY) v = -v;  // ours point up
                input.padAxisMoved(e.caxis.which, *a, v);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches are skipped, or one tap would arrive as
            // both a finger and the mouse. Buttons other than the left do nothing.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.pointerDown(mousePointerId, m.toFramebuffer(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.pointerUp(mousePointerId, m.toFramebuffer(float(e.button.x), float(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            // Sent whether or not a button is held, so the pointer's position is known before a
            // click.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove(mousePointerId, m.toFramebuffer(float(e.motion.x), float(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window, so they are first turned into
            // window coordinates: 0.5 in a window 800 wide is 400.
            const vec2 p = m.toFramebuffer(e.tfinger.x * m.windowWidth, e.tfinger.y * m.windowHeight);
            const int id = fingerId(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                input.pointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                input.pointerMove(id, p);
            else
                input.pointerUp(id, p);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace kw
