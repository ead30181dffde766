#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/chipVoice.h"
#include "platform/audio/score.h"

namespace kw {

// Plays a score live: steps through the order list, drives four chip voices and the echo.
// Built on the game thread (it allocates the echo line); rendering allocates nothing.
class musicPlayer {
public:
    musicPlayer(std::shared_ptr<const score> tune, bool loop, int sampleRate);

    // Writes `frames` samples to `out` (replacing what was there).
    void render(float* out, int frames) { play(out, frames); }
    // Moves on by `frames` samples without making them, as for a tune nobody hears: it keeps its
    // place and ends on time. A note struck meanwhile sounds from its start if the tune is heard
    // again while it lasts.
    void skip(int frames) { play(nullptr, frames); }
    // A tune that does not loop has played its last step and its tail has rung out.
    bool finished() const { return finished_; }

private:
    void play(float* out, int frames);  // null `out`: skip
    void step();
    void renderBlock(float* out, int frames);

    std::shared_ptr<const score> tune_;
    bool loop_;
    float sampleRate_;
    double samplesPerStep_;
    double untilStep_ = 0;
    std::size_t orderIndex_ = 0;
    int stepInPattern_ = 0;
    bool ending_ = false;
    bool finished_ = false;
    long tailLeft_ = 0;
    std::array<chipVoice, maxScoreVoices> voices_{};
    std::vector<float> echo_;
    std::size_t echoAt_ = 0;
    bool skipped_ = false;  // the echo line holds what was heard before a skip
};

}  // namespace kw
