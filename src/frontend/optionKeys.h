#pragma once
#include <array>
#include <string>

#include "platform/input/keyBindings.h"

namespace kw {

class settingsStore;

// The stored options beyond the volumes, the look and reduce flashing.
namespace optionKeys {
// 1: the desktop window fills the screen.
inline constexpr const char* fullscreen = "fullscreen";
// 1: the picture scaled to fit the window, not by whole steps.
inline constexpr const char* fillScaling = "fill_scaling";
// The player's key for each action, as "key_" + its name = a key code.
inline constexpr std::array<const char*, boundActionCount> actionNames = {"left", "right",  "up",    "down",
                                                                          "fire", "switch", "pause", "hint"};
std::string keyOf(boundAction action);
// What the key screen calls each action.
inline constexpr std::array<const char*, boundActionCount> actionCaptions = {
    "LEFT", "RIGHT", "UP", "DOWN", "FIRE", "SWITCH", "PAUSE", "HINT"};
}  // namespace optionKeys

// The stored keys over the defaults; a damaged value keeps the default, and two actions never end
// up on one key.
keyBindings readKeyBindings(const settingsStore& s);
// Only a store that has keys, or keys that differ from the defaults, gets lines for them.
void writeKeyBindings(settingsStore& s, const keyBindings& keys);

}  // namespace kw
