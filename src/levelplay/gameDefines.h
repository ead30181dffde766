#pragma once
#include <string>

namespace kw::gameDefines {

// Keys of the stored settings; every store access goes through these.
inline constexpr const char* levelNumber = "level_number";
inline constexpr const char* levelUnlockedState = "level_unlock_";
inline constexpr const char* chapter = "chapter";
inline constexpr const char* musicVolume = "music_vol";
inline constexpr const char* fxVolume = "fx_vol";
inline constexpr const char* gfxStyle = "gfx_style";
inline constexpr const char* reduceFlashing = "reduce_flashing";  // 1: bright effects toned down
inline constexpr const char* seenTutorial = "seen_tutorial";
inline constexpr const char* levelMovesState = "level_moves_";  // fewest moves of a win, 0 for none yet
inline constexpr const char* levelHintsState = "level_hints_";  // hints shown on the level, ever
inline constexpr const char* levelParState = "level_par_";      // 1 once won in par with no hint
inline constexpr int numLevels = 100;

enum levelStates { notCleared = 0, cleared = 1 };

// "level_unlock_" followed by the level number in exactly three digits.
std::string levelKey(int level);
std::string levelMovesKey(int level);
std::string levelHintsKey(int level);
std::string levelParKey(int level);

}  // namespace kw::gameDefines
