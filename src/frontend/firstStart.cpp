/*
 * Decides from the keys left in the settings store whether the game has run before, and names the
 * stored options that a first start sets to their defaults.
 */
#include "frontend/firstStart.h"

#include "levelplay/gameDefines.h"
#include "platform/storage/settingsStore.h"

namespace kw {

bool isFirstStart(const settingsStore& s) {
    if (s.hasKey(gameDefines::chapter)) return false;
    if (!s.foundDamage()) return true;
    const std::string_view unlock = gameDefines::levelUnlockedState;
    // In a damaged store one surviving key is enough. Keys are matched by name alone, so a stored
    // 0 counts as progress too.
    for (const auto& [key, value] : s.values())
        if (key.starts_with(unlock) || key == gameDefines::levelNumber || key == gameDefines::seenTutorial)
            return false;
    return true;
}

std::span<const std::string_view> optionsWrittenOnFirstStart() {
    // What frontend::writeOptions stores.
    static constexpr std::string_view keys[] = {gameDefines::musicVolume, gameDefines::fxVolume,
                                                gameDefines::gfxStyle, gameDefines::reduceFlashing};
    return keys;
}

}  // namespace kw
