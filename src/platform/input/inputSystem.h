#pragma once
#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/core/vec.h"
#include "platform/input/inputAction.h"
#include "platform/input/inputCodes.h"
#include "platform/input/inputEvent.h"
#include "platform/input/keyBindings.h"
#include "platform/input/pastedText.h"
#include "platform/input/uiForwarding.h"

namespace kw {

class uiSystem;

// The game's input actions and the default bindings behind them.
//
// Backends (and the harness) queue raw events: keys with our own codes, pad buttons and axes,
// pointer down/move/up in framebuffer pixels. `flush()`, called by the backend before each
// `world.step()`, applies them in order and delivers the action phases and UI navigation, so
// handlers always run between frames and a press and release inside one frame still give a
// start and a cancel. A press reaches the actions before the UI acts on it, from every source.
//
// Bindings (the player's keys are keyBindings, shown here with their defaults):
//   move: arrows and the player's keys (WASD), pad d-pad and left stick (radial dead zone 0.2);
//         the strongest source wins, so a stick at rest never masks a held key
//   fire: Enter, the fire and switch keys (Space, Z), pad A
//   pause: Escape, the pause key (P), pad Start          hint: the hint key (H), pad Y
//   pasted: Ctrl+V and Shift+Insert on desktop, the page's paste event on the web
//   pointerPress / pointerPosition: left mouse button and touch; the first finger down drives
//         the pointer until it lifts, further fingers are ignored
//   UI: arrows and the player's move keys (with key repeat), d-pad and left stick navigate;
//       Enter, the fire key, pad A submit; Escape, pad B go back; pointer presses and releases go
//       to the UI too.
class inputSystem {
public:
    inputSystem();
    inputSystem(const inputSystem&) = delete;
    inputSystem& operator=(const inputSystem&) = delete;

    inputAction move{"move", actionKind::value};
    inputAction fire{"fire", actionKind::button};
    inputAction pause{"pause", actionKind::button};
    inputAction hint{"hint", actionKind::button};
    inputAction pointerPress{"pointerPress", actionKind::button};
    inputAction pointerPosition{"pointerPosition", actionKind::passThrough};
    // Text pasted by the player, delivered at the flush like the actions.
    pastedText pasted;

    // Navigation events go here when set; none drops them.
    void setUi(uiSystem* ui) { ui_ = ui; }
    uiSystem* ui() const { return ui_; }

    // Raw events, queued until the next flush.
    void keyDown(keyCode key, bool repeat = false);
    void keyUp(keyCode key);
    void padButtonDown(int pad, padButton button);
    void padButtonUp(int pad, padButton button);
    void padAxisMoved(int pad, padAxis axis, float value);
    // A pad was unplugged: everything it held is let go.
    void padRemoved(int pad);
    // Pixels beyond ±pointerPixelLimit are held at it, and NaN counts as far off.
    static constexpr float pointerPixelLimit = 1e6f;
    void pointerDown(int pointerId, vec2 pixel);
    void pointerMove(int pointerId, vec2 pixel);
    void pointerUp(int pointerId, vec2 pixel);
    // The clipboard's text on the paste keys, or a page's paste event.
    void pasteText(std::string text);
    // Harness controls: game buttons without UI navigation, a move value, a UI command.
    void gameButtonDown(gameButton button);
    void gameButtonUp(gameButton button);
    void setScriptedMove(vec2 value);
    void navigate(uiCommand command);
    // The player's keys.
    void setKeyBindings(const keyBindings& bindings);
    const keyBindings& bindings() const { return bindings_; }
    // The next key pressed (not a repeat) goes to `taker` alone, not to the actions or the UI;
    // a key screen asks for a key this way. A pointer press or a pad button cancels the wait.
    using keyTaker = std::function<void(keyCode)>;
    void takeNextKey(keyTaker taker) { keyTaker_ = std::move(taker); }
    void stopTakingKeys() { keyTaker_ = nullptr; }
    bool takingKey() const { return static_cast<bool>(keyTaker_); }

    // Window focus lost: let go of every held key, button and pointer.
    void releaseAll();

    // Queues a raw event as the named calls above do; a recorded session is replayed with this.
    void queue(const inputEvent& e);

    void flush();
    bool hasPending() const { return !queue_.empty(); }
    // Flushes so far: the frame that the events queued now reach (frame 0 is the first step).
    long frame() const { return flushes_; }

    // Sees every raw event as it is queued, stamped with frame(); none: no one listens.
    using eventObserver = std::function<void(long frame, const inputEvent&)>;
    void setObserver(eventObserver observer) { observer_ = std::move(observer); }

    // The pointer position in framebuffer pixels, also while no press is held.
    vec2 pointerPixel() const { return pointer_; }

    // The game asks to end the program, as the window's close button does; the backend's loop
    // ends after the step that asked. Only where programCanQuit (platform/input/quitRequest.h).
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    using eventKind = inputEventKind;
    using rawEvent = inputEvent;
    struct padState {
        std::set<padButton> buttons;
        std::array<float, padAxisCount> axes{};
        int stickNavX = 0, stickNavY = 0;  // last stick direction sent to the UI
    };

    void apply(const rawEvent& e);
    void applyPadAxis(int pad, padAxis axis, float value);
    void updateActions();
    void sendUi(uiCommand command);
    void uiPointer(pointerEvent event, vec2 pixel);
    bool keyHeld(keyCode k) const { return keys_.count(k) != 0; }
    bool boundHeld(boundAction a) const { return keyHeld(bindings_.keyOf(a)); }
    bool takeKey(const rawEvent& e);
    bool padHeld(padButton b) const;
    bool gameHeld(gameButton b) const { return gameButtons_.count(b) != 0; }
    vec2 moveValue() const;

    uiSystem* ui_ = nullptr;
    std::vector<rawEvent> queue_;
    eventObserver observer_;
    long flushes_ = 0;
    bool flushing_ = false;
    std::set<keyCode> keys_;
    keyBindings bindings_ = keyBindings::defaults();
    keyTaker keyTaker_;
    std::map<int, padState> pads_;
    std::set<gameButton> gameButtons_;
    vec2 scriptedMove_{};
    vec2 pointer_{};
    int pointerDriver_ = 0;
    bool pointerHeld_ = false;
    bool quitRequested_ = false;
};

// The radial dead zone of the sticks: below `deadZone` the stick reads zero; above it the
// magnitude is rescaled so that the value runs from 0 at the edge of the zone to 1 at full tilt.
vec2 applyDeadZone(vec2 stick, float deadZone = 0.2f);

}  // namespace kw
