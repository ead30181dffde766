#include "platform/input/inputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/input/uiForwarding.h"

namespace kw {
namespace {

// Stick tilt at which the UI takes a navigation step, and at which it re-arms.
constexpr float stickNavOn = 0.5f;
constexpr float stickNavOff = 0.3f;

float magnitude(vec2 v) { return std::hypot(v.x, v.y); }

// A pointer far off the picture, or at no number at all (a page measuring a hidden canvas), is
// held a million pixels out: beyond every screen, and small enough for any later arithmetic.
float boundedCoordinate(float v) {
    const float limit = inputSystem::pointerPixelLimit;
    return std::isnan(v) ? -limit : std::clamp(v, -limit, limit);
}

vec2 boundedPixel(vec2 pixel) { return {boundedCoordinate(pixel.x), boundedCoordinate(pixel.y)}; }

float axisPair(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

int stickDirection(float v, int previous) {
    if (v >= stickNavOn) return 1;
    if (v <= -stickNavOn) return -1;
    if (std::fabs(v) < stickNavOff) return 0;
    return previous;
}

}  // namespace

vec2 applyDeadZone(vec2 stick, float deadZone) {
    const float m = magnitude(stick);
    if (m < deadZone || m == 0.0f) return {};
    const float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    return stick * (scaled / m);
}

inputSystem::inputSystem() = default;

void inputSystem::keyDown(keyCode key, bool repeat) { queue({eventKind::keyDown, int(key), 0, {}, repeat}); }
void inputSystem::keyUp(keyCode key) { queue({eventKind::keyUp, int(key)}); }
void inputSystem::padButtonDown(int pad, padButton button) { queue({eventKind::padDown, int(button), pad}); }
void inputSystem::padButtonUp(int pad, padButton button) { queue({eventKind::padUp, int(button), pad}); }
void inputSystem::padAxisMoved(int pad, padAxis axis, float value) {
    queue({eventKind::padAxis, int(axis), pad, {value, 0}});
}
void inputSystem::padRemoved(int pad) { queue({eventKind::padRemoved, 0, pad}); }
void inputSystem::pointerDown(int id, vec2 pixel) { queue({eventKind::pointerDown, 0, id, pixel}); }
void inputSystem::pointerMove(int id, vec2 pixel) { queue({eventKind::pointerMove, 0, id, pixel}); }
void inputSystem::pointerUp(int id, vec2 pixel) { queue({eventKind::pointerUp, 0, id, pixel}); }
void inputSystem::gameButtonDown(gameButton b) { queue({eventKind::gameDown, int(b)}); }
void inputSystem::gameButtonUp(gameButton b) { queue({eventKind::gameUp, int(b)}); }
void inputSystem::setScriptedMove(vec2 value) { queue({eventKind::scriptedMove, 0, 0, value}); }
void inputSystem::navigate(uiCommand command) { queue({eventKind::navigate, int(command)}); }
void inputSystem::pasteText(std::string text) {
    if (text.empty()) return;  // nothing was pasted
    inputEvent e{eventKind::textPasted};
    e.text = std::move(text);
    queue(e);
}
void inputSystem::releaseAll() { queue({eventKind::releaseAll}); }

void inputSystem::queue(const inputEvent& e) {
    // Pointer pixels are bounded here, so a recording holds what the input system saw.
    rawEvent bounded = e;
    if (e.kind == eventKind::pointerDown || e.kind == eventKind::pointerMove ||
        e.kind == eventKind::pointerUp)
        bounded.value = boundedPixel(e.value);
    // What handlers queue while a flush runs, the game queues again in a replay.
    if (observer_ && !flushing_) observer_(flushes_, bounded);
    queue_.push_back(bounded);
}

void inputSystem::flush() {
    ++flushes_;
    // Handlers may queue more events (rarely); those wait for the next flush.
    auto events = std::move(queue_);
    queue_.clear();
    flushing_ = true;
    for (const rawEvent& e : events) {
        apply(e);
        updateActions();
    }
    // Actions enabled since the last flush pick up controls that are already held.
    updateActions();
    flushing_ = false;
}

void inputSystem::apply(const rawEvent& e) {
    switch (e.kind) {
        case eventKind::keyDown: {
            if (takeKey(e)) break;
            const auto key = keyCode(e.code);
            keys_.insert(key);
            // The actions first, as for the pointer: a press that closes a dialog was made while
            // it was up, and must not reach play as a fresh press once it is gone.
            updateActions();
            // Key repeat steps through menus; the game actions see only the first press.
            auto is = [&](keyCode fixed, boundAction a) { return key == fixed || key == bindings_.keyOf(a); };
            if (is(keyCode::up, boundAction::up))
                sendUi(uiCommand::up);
            else if (is(keyCode::down, boundAction::down))
                sendUi(uiCommand::down);
            else if (is(keyCode::left, boundAction::left))
                sendUi(uiCommand::left);
            else if (is(keyCode::right, boundAction::right))
                sendUi(uiCommand::right);
            else if (is(keyCode::enter, boundAction::fire) && !e.repeat)
                sendUi(uiCommand::submit);
            else if (key == keyCode::escape && !e.repeat)
                sendUi(uiCommand::back);
            break;
        }
        case eventKind::keyUp:
            keys_.erase(keyCode(e.code));
            break;
        case eventKind::padDown: {
            stopTakingKeys();
            const auto button = padButton(e.code);
            pads_[e.device].buttons.insert(button);
            updateActions();  // the actions first, as for a key
            switch (button) {
                case padButton::dpadUp:
                    sendUi(uiCommand::up);
                    break;
                case padButton::dpadDown:
                    sendUi(uiCommand::down);
                    break;
                case padButton::dpadLeft:
                    sendUi(uiCommand::left);
                    break;
                case padButton::dpadRight:
                    sendUi(uiCommand::right);
                    break;
                case padButton::a:
                    sendUi(uiCommand::submit);
                    break;
                case padButton::b:
                    sendUi(uiCommand::back);
                    break;
                default:
                    break;
            }
            break;
        }
        case eventKind::padUp:
            if (auto it = pads_.find(e.device); it != pads_.end())
                it->second.buttons.erase(padButton(e.code));
            break;
        case eventKind::padAxis:
            applyPadAxis(e.device, padAxis(e.code), e.value.x);
            break;
        case eventKind::padRemoved:
            pads_.erase(e.device);
            break;
        case eventKind::pointerDown:
            if (pointerHeld_) break;  // a second finger while the first is down
            stopTakingKeys();
            pointerHeld_ = true;
            pointerDriver_ = e.device;
            pointer_ = e.value;
            updateActions();  // the position first, so press handlers read where it landed
            uiPointer(pointerEvent::down, pointer_);
            break;
        case eventKind::pointerMove:
            // A touch only moves the pointer while it drives it; the mouse also when hovering.
            if (pointerHeld_ ? e.device != pointerDriver_ : e.device != mousePointerId) break;
            pointer_ = e.value;
            updateActions();
            uiPointer(pointerEvent::move, pointer_);
            break;
        case eventKind::pointerUp:
            if (!pointerHeld_ || e.device != pointerDriver_) break;
            pointer_ = e.value;
            pointerHeld_ = false;
            updateActions();
            uiPointer(pointerEvent::up, pointer_);
            break;
        case eventKind::gameDown:
            gameButtons_.insert(gameButton(e.code));
            break;
        case eventKind::gameUp:
            gameButtons_.erase(gameButton(e.code));
            break;
        case eventKind::scriptedMove:
            scriptedMove_ = e.value;
            break;
        case eventKind::navigate:
            sendUi(uiCommand(e.code));
            break;
        case eventKind::releaseAll:
            keys_.clear();
            for (auto& [id, pad] : pads_) {
                pad.buttons.clear();
                pad.axes.fill(0.0f);
                pad.stickNavX = pad.stickNavY = 0;
            }
            gameButtons_.clear();
            scriptedMove_ = {};
            if (pointerHeld_) {
                pointerHeld_ = false;
                updateActions();
                uiPointer(pointerEvent::up, pointer_);
            }
            break;
        case eventKind::textPasted:
            pasted.deliver(e.text);
            break;
    }
}

void inputSystem::applyPadAxis(int pad, padAxis axis, float value) {
    padState& p = pads_[pad];
    p.axes[int(axis)] = std::clamp(value, -1.0f, 1.0f);
    if (axis != padAxis::leftX && axis != padAxis::leftY) return;
    const vec2 stick = applyDeadZone({p.axes[int(padAxis::leftX)], p.axes[int(padAxis::leftY)]});
    const int nx = stickDirection(stick.x, p.stickNavX);
    const int ny = stickDirection(stick.y, p.stickNavY);
    if (nx != p.stickNavX && nx != 0) sendUi(nx > 0 ? uiCommand::right : uiCommand::left);
    if (ny != p.stickNavY && ny != 0) sendUi(ny > 0 ? uiCommand::up : uiCommand::down);
    p.stickNavX = nx;
    p.stickNavY = ny;
}

bool inputSystem::padHeld(padButton b) const {
    for (auto& [id, pad] : pads_)
        if (pad.buttons.count(b)) return true;
    return false;
}

vec2 inputSystem::moveValue() const {
    // Each source gives its own vector; the strongest one drives the action.
    vec2 best{};
    auto consider = [&](vec2 v) {
        if (magnitude(v) > magnitude(best)) best = v;
    };
    consider({axisPair(keyHeld(keyCode::left) || boundHeld(boundAction::left),
                       keyHeld(keyCode::right) || boundHeld(boundAction::right)),
              axisPair(keyHeld(keyCode::down) || boundHeld(boundAction::down),
                       keyHeld(keyCode::up) || boundHeld(boundAction::up))});
    consider({axisPair(gameHeld(gameButton::left), gameHeld(gameButton::right)),
              axisPair(gameHeld(gameButton::down), gameHeld(gameButton::up))});
    consider(scriptedMove_);
    for (auto& entry : pads_) {
        const auto& pad = entry.second;  // not a structured binding: clang 14 cannot capture those
        auto held = [&](padButton b) { return pad.buttons.count(b) != 0; };
        consider({axisPair(held(padButton::dpadLeft), held(padButton::dpadRight)),
                  axisPair(held(padButton::dpadDown), held(padButton::dpadUp))});
        consider(applyDeadZone({pad.axes[int(padAxis::leftX)], pad.axes[int(padAxis::leftY)]}));
    }
    return best;
}

void inputSystem::updateActions() {
    const bool fireHeld = keyHeld(keyCode::enter) || boundHeld(boundAction::fire) ||
                          boundHeld(boundAction::switchSisters) || padHeld(padButton::a) ||
                          gameHeld(gameButton::fire);
    const bool pauseHeld = keyHeld(keyCode::escape) || boundHeld(boundAction::pause) ||
                           padHeld(padButton::start) || gameHeld(gameButton::pause);
    move.setControlValue(moveValue());
    fire.setControlValue({fireHeld ? 1.0f : 0.0f, 0});
    pause.setControlValue({pauseHeld ? 1.0f : 0.0f, 0});
    const bool hintHeld = boundHeld(boundAction::hint) || padHeld(padButton::y) || gameHeld(gameButton::hint);
    hint.setControlValue({hintHeld ? 1.0f : 0.0f, 0});
    pointerPosition.setControlValue(pointer_);
    pointerPress.setControlValue({pointerHeld_ ? 1.0f : 0.0f, 0});
}

void inputSystem::setKeyBindings(const keyBindings& bindings) {
    if (bindings == bindings_) return;
    bindings_ = bindings;
    updateActions();
}

bool inputSystem::takeKey(const rawEvent& e) {
    if (!keyTaker_ || e.repeat) return false;
    // Cleared first: the taker may ask for another key.
    const keyTaker taker = std::move(keyTaker_);
    keyTaker_ = nullptr;
    taker(keyCode(e.code));
    return true;
}

void inputSystem::sendUi(uiCommand command) {
    if (ui_) forwardUiCommand(*ui_, command);
}

void inputSystem::uiPointer(pointerEvent event, vec2 pixel) {
    if (ui_) forwardUiPointer(*ui_, event, pixel);
}

}  // namespace kw
