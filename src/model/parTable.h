#pragma once
// The shortest solution of every shipped level, as the level tool's solver found it. The table in
// parTable.cpp is written by `kwlevels par` and checked by `kwlevels verify`; the game takes its par
// from it and its hints follow it while the player stays on it.

#include <string_view>

namespace kw::levels {

inline constexpr int parTableLevels = 100;

// The letters L R U D S of level 1 to 100; empty for any other number.
std::string_view knownSolution(int level);

// The number of moves of the shortest solution, or 0 for a level outside the table.
int parOf(int level);

}  // namespace kw::levels
