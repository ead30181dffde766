#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "model/levelLayout.h"

namespace kw {

namespace levels {
class steppedSolve;
}

// PROVE: the solver over a level in slices of a fixed number of states per frame, so the screen
// keeps drawing its progress bar and a cancel stays possible. Deterministic: the same level takes
// the same frames everywhere.
class proveRun {
public:
    // Chosen so a proof ends within seconds on a phone: about a second natively, in slices of a
    // few milliseconds.
    static constexpr std::uint64_t stateLimit = 500'000;
    static constexpr std::uint64_t statesPerSlice = 5'000;

    enum class outcome { running, proven, noSolution, limitReached };

    // The layout must have one or two characters (a checked level).
    explicit proveRun(const levels::levelLayout& layout, std::uint64_t limit = stateLimit);
    ~proveRun();
    proveRun(const proveRun&) = delete;
    proveRun& operator=(const proveRun&) = delete;

    outcome step(std::uint64_t slice = statesPerSlice);
    outcome state() const { return outcome_; }
    // 0 to 1: states searched of the limit.
    float progress() const;
    int par() const { return par_; }                     // once proven
    const std::string& moves() const { return moves_; }  // a shortest solution, once proven
    std::uint64_t states() const;

private:
    std::unique_ptr<levels::steppedSolve> search_;
    std::uint64_t limit_;
    outcome outcome_ = outcome::running;
    int par_ = 0;
    std::string moves_;
};

// "PAR 14", "NO SOLUTION", "TOO BIG TO PROVE", "PROVING": what the screen says about a run.
std::string outcomeText(const proveRun& run);

}  // namespace kw
