#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/moveModel.h"

namespace kw {

class game;

namespace soak {

// Judges a level in play by the move model. It follows the game's rewind ring: every step the
// game records is a move the model must be able to make, and every step the game rewinds takes
// the model back to the state before that move. At every settled moment (nothing animating,
// everything recorded) the game's field must be the model's state after the recorded moves;
// right after every rewind step, the state before the step it undid.
class modelJudge {
public:
    struct figures {
        long stepsFollowed = 0;  // recorded steps the model made too
        long settledChecks = 0;  // settled moments compared after a change
        long rewindChecks = 0;   // rewind steps compared right after they were taken
        long levelsJudged = 0;
        long levelsSkipped = 0;  // files the model does not read (fuzzed ones)
    };

    // A level has just been built from `levelFile`. Judged when the model reads the file; the
    // built field must then be the file's level exactly. Empty, or why not.
    std::string start(const game& g, std::string_view levelFile);
    void stop() { judging_ = false; }
    // After every frame with the field in play. `rewindAsked`: the player has asked for a rewind
    // lately (fire or a pointer held, a pause-menu rewind). Empty, or the first fault found.
    std::string afterFrame(const game& g, bool rewindAsked);

    const figures& counts() const { return figures_; }
    // The model's state, when the last frame was a settled moment with every step followed.
    const levels::board* settledState() const {
        return judging_ && settledNow_ && pending_.empty() ? &history_.back() : nullptr;
    }

private:
    // What one recorded step touched, read from the ring.
    struct stepTrace {
        bool isSwitch = false;
        std::array<bool, 2> moved{};              // characters, in build order
        std::array<levels::character, 2> from{};  // where each moved one stood before the step
        std::vector<std::pair<int, int>> cells;   // model coordinates
    };

    std::string readRing(const game& g, bool rewindAsked);
    std::string compareAfterRewind(const game& g);
    std::string atSettledMoment(const game& g);
    bool follow(std::size_t step, const levels::board& from, const levels::board& target,
                std::vector<levels::board>& path, long& budget) const;
    bool fits(const stepTrace& trace, const levels::board& before, const levels::board& after) const;
    std::string traceText() const;

    bool judging_ = false;
    int lastIndex_ = 0;
    bool changed_ = false;
    bool settledNow_ = false;
    std::vector<levels::board> history_;  // the start, then the state after each recorded step
    std::vector<stepTrace> pending_;      // recorded since the last settled moment
    figures figures_;
};

}  // namespace soak
}  // namespace kw
