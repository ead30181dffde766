#pragma once
#include <vector>

namespace kw {

class mixer;

// Sound for the page: blocks of mono samples at the rate of the page's AudioContext, made from
// the mixer's 48 kHz stream (linearly interpolated when a browser will not run at 48 kHz).
//
// A browser starts sound only after a tap or a key, never for a game pad, and stops pulling
// while the tab is hidden. The mixer must still move on meanwhile, or a tune that the game waits
// for would never end: so while the page has not pulled for a while, `keepTime` pulls one
// frame's worth of time per step, making no sound.
//
// A running sound costs the browser about as much as a still level even when it plays silence,
// so after a few seconds with nothing audible (the music turned off, between sounds) the page's
// sound is held, and let go as soon as anything is audible again; time is kept meanwhile the
// same way.
class webAudio {
public:
    explicit webAudio(mixer* sound);  // null: silence

    // `frames` samples at `rate` Hz, valid until the next call. `now` is the real time in seconds.
    const float* pull(int frames, int rate, double now);
    // One simulated frame has passed at real time `now`.
    void keepTime(double now);

    static constexpr int maxFrames = 16384;  // the largest ScriptProcessor block
    static constexpr double idleSeconds = 0.25;
    // Long enough that moves in quick succession keep the sound awake: waking it takes the
    // browser a moment, by which the first sound after a long pause comes late.
    static constexpr double holdSeconds = 3.0;

private:
    void resample(int frames, int rate);
    void follow(bool audible, double now);
    void fill(float* out, int frames);

    mixer* sound_;
    std::vector<float> out_;
    std::vector<float> in_;    // mixer samples not yet passed by the read position
    double readPosition_ = 0;  // in mixer samples from in_[0]
    double lastPull_ = -1;
    double lastAudible_ = 0;
    double letGo_ = -1;  // when the page's sound was last let go
    bool held_ = false;
};

}  // namespace kw
