#pragma once
// A designer's aid: mutates layouts toward a target length of shortest solution, keeping only levels
// that are settled, solvable and not won by walking straight to the enemies.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "kwlevels/levelStats.h"

namespace kw::levels {

struct generated {
    levelLayout level;
    levelReport report;
};

struct generateOptions {
    std::uint64_t seed = 1;
    int target = 20;
    int chapter = 1;  // 1 to 9: decides the characters and which pieces are likely
    int steps = 600;  // mutations tried
    std::uint64_t maxStates = 400'000;
    std::optional<levelLayout> start;  // begin from this layout instead of a random one
    bool keepStructure = false;        // walls and ladders of the start stay as drawn
    bool shuffleOnly = false;          // only move the start's pieces around: no piece is added or removed
    std::string palette;               // level characters it may place; empty: the chapter's mix
    // Told of every new best (step, level) so a long run shows where it is.
    std::function<void(int, const generated&)> onBest;
};

// Empty when no acceptable level turned up within the steps. The best level found is trimmed of
// pieces it does not need before it is returned.
std::optional<generated> generateLevel(const generateOptions& options);

}  // namespace kw::levels
