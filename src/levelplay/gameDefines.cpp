/*
 * Builds the store keys that belong to one level by putting its number, zero-padded to three
 * digits, after a fixed prefix: level 7 gives "level_unlock_007", and level 100 gives
 * "level_unlock_100".
 */
#include "levelplay/gameDefines.h"

#include <cstdio>

namespace kw::gameDefines {

namespace {

std::string numbered(const char* prefix, int level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", level);
    return std::string(prefix) + digits;
}

}  // namespace

std::string levelKey(int level) { return numbered(levelUnlockedState, level); }
std::string levelMovesKey(int level) { return numbered(levelMovesState, level); }
std::string levelHintsKey(int level) { return numbered(levelHintsState, level); }
std::string levelParKey(int level) { return numbered(levelParState, level); }

}  // namespace kw::gameDefines
