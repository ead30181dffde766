#include "levelplay/gameDefines.h"

#include <cstdio>

namespace kw::gameDefines {

std::string levelKey(int level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", level);
    return std::string(levelUnlockedState) + digits;
}

}  // namespace kw::gameDefines
