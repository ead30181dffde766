/*
 * Keeps the keys in an array indexed by the action's enum value; a rebind swaps two entries
 * instead of overwriting one, so distinct keys stay distinct.
 */
#include "platform/input/keyBindings.h"

namespace kw {

keyBindings keyBindings::defaults() {
    keyBindings b;
    // Listed in boundAction order, since the position in the array is the action.
    b.keys_ = {keyCode::a,     keyCode::d, keyCode::w, keyCode::s,
               keyCode::space, keyCode::z, keyCode::p, keyCode::h};
    return b;
}

std::optional<boundAction> keyBindings::actionOf(keyCode k) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == k) return static_cast<boundAction>(i);
    return std::nullopt;
}

bool keyBindings::isFixedKey(keyCode k) {
    switch (k) {
        case keyCode::left:
        case keyCode::right:
        case keyCode::up:
        case keyCode::down:
        case keyCode::enter:
        case keyCode::escape:
            return true;
        default:
            return false;
    }
}

keyBindings::outcome keyBindings::assign(boundAction a, keyCode k) {
    if (!isBindable(k)) return {};
    outcome result{true, actionOf(k)};
    if (result.swappedWith == a) result.swappedWith.reset();
    // Has to run before the next line overwrites the old key: with the defaults, putting P on fire
    // gives Space to pause.
    if (result.swappedWith) keys_[index(*result.swappedWith)] = keys_[index(a)];
    keys_[index(a)] = k;
    return result;
}

}  // namespace kw
