/*
 * Drives the solver slice by slice and keeps its verdict. The caller repeats step until the
 * outcome is no longer running; from then on outcome, moves and par stay fixed, and further steps
 * just return the same answer.
 */
#include "editor/proveRun.h"

#include <algorithm>

#include "model/solver.h"

namespace kw {

proveRun::proveRun(const levels::levelLayout& layout, std::uint64_t limit)
    : search_(std::make_unique<levels::steppedSolve>(levels::board::fromLayout(layout),
                                                     levels::solveOptions{.maxStates = limit})),
      limit_(limit) {}

// Defined here because the header only declares steppedSolve, and unique_ptr needs the complete
// type to delete it.
proveRun::~proveRun() = default;

proveRun::outcome proveRun::step(std::uint64_t slice) {
    if (outcome_ != outcome::running || !search_->run(slice)) return outcome_;
    const levels::solveResult& r = search_->result();
    if (r.solved) {
        moves_ = r.moves;
        // Each move is one character, so a solution string of 14 characters gives par 14.
        par_ = static_cast<int>(r.moves.size());
        outcome_ = outcome::proven;
    } else {
        // Only a search that ran out of states proves there is no solution; otherwise the limit
        // stopped it.
        outcome_ = r.exhausted ? outcome::noSolution : outcome::limitReached;
    }
    return outcome_;
}

float proveRun::progress() const {
    // A finished run shows a full bar however few states it took.
    if (outcome_ != outcome::running) return 1.0f;
    return std::min(1.0f, static_cast<float>(states()) / static_cast<float>(limit_));
}

std::uint64_t proveRun::states() const { return search_->result().states; }

std::string outcomeText(const proveRun& run) {
    switch (run.state()) {
        case proveRun::outcome::running:
            return "PROVING";
        case proveRun::outcome::proven:
            return "PROVEN: PAR " + std::to_string(run.par());
        case proveRun::outcome::noSolution:
            return "NO SOLUTION";
        case proveRun::outcome::limitReached:
            return "TOO BIG TO PROVE";
    }
    return {};
}

}  // namespace kw
