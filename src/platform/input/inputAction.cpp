/*
 * Turns a control value into started, performed and cancelled callbacks, by rules that depend on
 * the action's kind. setControlValue stores the value and refresh compares it with the last
 * reported one, updating the state before deliver calls the handlers, so a handler that reads the
 * action sees the new value. Entries are held by weak owner tokens and removed once no delivery is
 * running.
 */
#include "platform/input/inputAction.h"

#include <algorithm>
#include <cmath>

namespace kw {
namespace {

// Presses are digital here, but analogue triggers bound to a button press past half way.
constexpr float pressPoint = 0.5f;

bool isZero(vec2 v) { return v.x == 0.0f && v.y == 0.0f; }
bool isHeld(vec2 v) { return std::hypot(v.x, v.y) >= pressPoint; }

}  // namespace

inputAction::inputAction(std::string name, actionKind kind) : name_(std::move(name)), kind_(kind) {}

void inputAction::subscribe(inputPhase phase, const lifeTracked& owner, callback fn) {
    if (!fn) return;
    entries_.push_back({phase, owner.lifeToken(), &owner, std::move(fn)});
}

// Resetting the token makes the entry count as expired at once, so a delivery already under way
// skips it even though its removal has to wait.
void inputAction::unsubscribe(const lifeTracked& owner) {
    for (auto& e : entries_)
        if (e.ownerAddress == &owner) e.owner.reset();
    prune();
}

int inputAction::callbackCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.owner.expired(); }));
}

void inputAction::enable() { enabled_ = true; }

void inputAction::disable() {
    if (!enabled_) return;
    enabled_ = false;
    if (inProgress_) {
        // A passThrough action is reset silently, and clearing the flag makes it report again
        // after enabling, even if the value is unchanged.
        inProgress_ = false;
        reported_ = {};
        if (kind_ != actionKind::passThrough) deliver(inputPhase::cancelled, {});
    }
}

void inputAction::setControlValue(vec2 value) {
    // Stored even while disabled, so a later refresh can pick up a control that is still held.
    control_ = value;
    refresh();
}

void inputAction::refresh() {
    if (!enabled_) return;
    const vec2 v = control_;
    switch (kind_) {
        case actionKind::button:
            if (isHeld(v) && !inProgress_) {
                inProgress_ = true;
                reported_ = v;
                deliver(inputPhase::started, v);
                deliver(inputPhase::performed, v);
            } else if (!isHeld(v) && inProgress_) {
                inProgress_ = false;
                reported_ = {};
                deliver(inputPhase::cancelled, {});
            }
            break;
        case actionKind::value:
            // Nothing to report if the value is unchanged and the state already fits it: idle at
            // zero, or in progress at the same non-zero value.
            if (v == reported_ && inProgress_ == !isZero(v)) break;
            if (isZero(v)) {
                inProgress_ = false;
                reported_ = {};
                deliver(inputPhase::cancelled, {});
            } else {
                const bool starting = !inProgress_;
                inProgress_ = true;
                reported_ = v;
                if (starting) deliver(inputPhase::started, v);
                deliver(inputPhase::performed, v);
            }
            break;
        case actionKind::passThrough:
            if (v == reported_ && inProgress_) break;
            inProgress_ = true;  // has reported at least once
            reported_ = v;
            deliver(inputPhase::performed, v);
            break;
    }
}

void inputAction::deliver(inputPhase phase, vec2 value) {
    const callbackContext context{phase, this, value};
    // Handlers may subscribe or unsubscribe while we deliver: walk by index over the entries that
    // existed when delivery began and copy each callback before calling it.
    ++delivering_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].phase != phase || entries_[i].owner.expired()) continue;
        // A handler that subscribes may make entries_ reallocate, which would destroy the function
        // while it runs if it were not a copy.
        callback fn = entries_[i].fn;
        fn(context);
    }
    --delivering_;
    prune();
}

void inputAction::prune() {
    // Handlers can trigger nested deliveries; erasing before the outermost one ends would shift
    // the indices its loop is using.
    if (delivering_ > 0) return;
    std::erase_if(entries_, [](const entry& e) { return e.owner.expired(); });
}

}  // namespace kw
