#pragma once
#include <string_view>

namespace kw {

// The level text alphabet, one character per cell code (0-8, the numbers the level files and the
// game's tile types share): blank, ladder, monster, rock, dirt, wall, ghost, Kesta, Wenna.
inline constexpr std::string_view levelAlphabet = ".HMO%#GKW";

// The pieces a level's grid holds: every code but the two characters.
inline constexpr std::string_view pieceAlphabet = levelAlphabet.substr(0, 7);

}  // namespace kw
