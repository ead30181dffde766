#pragma once
// What a level asks of the player: its pieces, its shortest solution and the mechanics that solution uses.

#include <string>

#include "model/solver.h"

namespace kw::levels {

struct levelReport {
    int players = 0;
    int enemies = 0;
    int monsters = 0;
    int ghosts = 0;
    bool settled = true;
    bool trivial = false;
    solveResult search;
    moveEffects used;   // summed over the solution's moves
    int stacks = 0;     // moves after which a character newly stands on the other one
    int holds = 0;      // moves after which a character newly holds up a rock or a monster
    spaceReport space;  // only when asked for: it explores every reachable state
};

levelReport analyseLevel(const levelLayout& level, const solveOptions& options = {},
                         std::uint64_t exploreLimit = 0);

// True when the level is one the tools would offer a player: the wanted number of characters, an
// enemy, a settled start, not won by walking straight, solvable (the shipped levels all pass).
bool acceptable(const levelReport& r, int wantedPlayers);

// "dig 2, kick 1, fall 3": the mechanics a solution uses, in a fixed order, those used at all.
std::string mechanicsList(const levelReport& r);

}  // namespace kw::levels
