#pragma once
// A designer's aid: mutates layouts toward a target length of shortest solution, keeping only levels
// that are settled, solvable and not won by walking straight to the enemies.

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "kwlevels/levelStats.h"

namespace kw::levels {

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
};

struct generated {
    levelLayout level;
    levelReport report;
};

// Empty when no acceptable level turned up within the steps.
std::optional<generated> generateLevel(const generateOptions& options);

// True when the level passes the generator's own checks (the shipped levels pass them too).
bool acceptable(const levelReport& r, int wantedPlayers);

}  // namespace kw::levels
