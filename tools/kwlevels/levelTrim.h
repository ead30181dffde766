#pragma once
// Drops the pieces a puzzle does not need: clutter a designer or the generator left behind that
// neither lengthens the shortest solution nor sets a trap.

#include <vector>

#include "kwlevels/levelStats.h"

namespace kw::levels {

struct trimResult {
    levelLayout level;
    levelReport report;                        // of the trimmed level, explored for traps
    std::vector<std::pair<int, int>> removed;  // cells (x, y) emptied, in the order they went
};

// Empties rocks, dirt and enemies one at a time, keeping each removal only while the level stays
// solvable, settled-start, not walk-straight, with its shortest solution no shorter and no fewer
// traps. `exploreLimit` caps the trap search as in `analyseLevel`.
trimResult trimLevel(const levelLayout& level, const solveOptions& options, std::uint64_t exploreLimit);

}  // namespace kw::levels
