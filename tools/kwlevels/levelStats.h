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

// A dead end: a reachable state from which the level can no longer be won, entered by one move from
// the start or from a state along the shortest solution. A level that offers one makes the player ask
// "what happens if I do this first?", and gives the rewind a reason.
struct deadEnd {
    bool decided = false;  // false when the state limit left the question open
    bool found = false;
    int step = -1;    // moves of the solution made before the move into it (-1: found, but not located)
    char letter = 0;  // that move's letter
};

deadEnd findDeadEnd(const board& start, const std::string& solution, std::uint64_t maxStates = 30'000'000);

// From this level on every shipped level offers a dead end; the first few only teach the controls.
inline constexpr int firstLevelWithDeadEnd = 4;

// True when the level is one the tools would offer a player: the wanted number of characters, an
// enemy, a settled start, not won by walking straight, solvable (the shipped levels all pass).
bool acceptable(const levelReport& r, int wantedPlayers);

// "dig 2, kick 1, fall 3": the mechanics a solution uses, in a fixed order, those used at all.
std::string mechanicsList(const levelReport& r);

}  // namespace kw::levels
