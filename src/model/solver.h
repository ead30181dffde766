#pragma once
// Breadth-first search over the move model for a shortest winning move string.

#include <cstdint>
#include <memory>
#include <string>

#include "model/moveModel.h"

namespace kw::levels {

struct solveResult {
    bool solved = false;
    bool exhausted = false;  // the whole reachable space was searched (false when the state limit stopped it)
    std::string moves;       // letters L R U D S
    std::uint64_t states = 0;  // distinct states stored
    std::uint64_t expanded = 0;
    std::uint64_t edges = 0;  // moves that changed something, over all expanded states
    double branching() const {
        return expanded ? static_cast<double>(edges) / static_cast<double>(expanded) : 0.0;
    }
};

struct solveOptions {
    std::uint64_t maxStates = 30'000'000;
    int maxDepth = 1'000;  // a generator's quick look can cut the search short
};

solveResult solve(const board& start, const solveOptions& options = {});

// The same search in slices, for a caller that has frames to keep: each `run` expands at most
// that many states, so the work per call does not depend on the machine.
class steppedSolve {
public:
    explicit steppedSolve(const board& start, const solveOptions& options = {});
    ~steppedSolve();
    steppedSolve(const steppedSolve&) = delete;
    steppedSolve& operator=(const steppedSolve&) = delete;

    // True when the search has ended (won, exhausted, or stopped by a limit).
    bool run(std::uint64_t expansions);
    bool done() const { return done_; }
    // Final once done; while running, `states` and `expanded` tell how far it has got.
    const solveResult& result() const { return result_; }

private:
    struct frontier;
    bool expandOne();
    void finish(bool exhausted);

    std::unique_ptr<frontier> search_;
    solveOptions options_;
    solveResult result_;
    bool done_ = false;
};

// The whole reachable space of a level, for judging how tricky it is.
struct spaceReport {
    bool complete = false;  // false when the state limit cut the exploration short
    std::uint64_t states = 0;
    std::uint64_t deadStates = 0;  // states from which the level can no longer be won
    int traps = 0;                 // points on the shortest solution where some move leads to a dead state
};

spaceReport exploreSpace(const board& start, const std::string& solution, std::uint64_t maxStates);

// Plays a move string on the model; false if some move changes nothing (the game would ignore it,
// which means the string does not describe what the designer thinks).
bool replayMoves(board& b, const std::string& moves, moveEffects& fx, std::string* problem = nullptr);

// Can the level be won by walking in one direction and then, at most, turning round once?
// Such a level teaches nothing; the generator and the checks refuse it.
bool winsByWalkingStraight(const board& start);

}  // namespace kw::levels
