#pragma once
#include <array>
#include <cstddef>
#include <optional>

#include "platform/input/inputCodes.h"

namespace kw {

// The actions a player can put on keys of their choice, one key each.
enum class boundAction { left, right, up, down, fire, switchSisters, pause, hint };
inline constexpr std::size_t boundActionCount = 8;

// The player's keys. Beside them the arrows always move, Enter always fires and Escape always
// pauses and goes back, so that a player who binds everything to odd keys still finds a way
// around and out; those keys cannot be bound.
class keyBindings {
public:
    // A D W S, Space (fire), Z (switch; the game's fire action too), P, H.
    static keyBindings defaults();

    keyCode keyOf(boundAction a) const { return keys_[index(a)]; }
    std::optional<boundAction> actionOf(keyCode k) const;
    bool operator==(const keyBindings&) const = default;

    struct outcome {
        bool accepted = false;
        // The action that had the key before: it takes the key given up (a swap).
        std::optional<boundAction> swappedWith;
    };
    // A key another action has swaps the two; a fixed key (see isFixedKey) is refused.
    outcome assign(boundAction a, keyCode k);

    static bool isFixedKey(keyCode k);
    static bool isBindable(keyCode k) {
        return k != keyCode::unknown && k < keyCode::count && !isFixedKey(k);
    }

private:
    static std::size_t index(boundAction a) { return static_cast<std::size_t>(a); }
    std::array<keyCode, boundActionCount> keys_{};
};

}  // namespace kw
