#pragma once

namespace kw {

// What the windowed backends decide each displayed frame, apart from any window system: how many
// fixed steps the wall time since the last frame pays for (0–4, so per-step effects keep their
// speed on 120 and 144 Hz screens and a stall is not raced after), whether to draw, and whether
// to present. Drawn only when a step ran (or nothing was drawn yet, or the screen wants the
// picture again); presented only when the drawing changed something or the screen needs the
// whole picture.
class frameLoop {
public:
    static constexpr int maxStepsPerFrame = 4;

    // Adds `elapsed` wall seconds since the last frame and returns the steps to run now.
    int advance(double elapsed);
    // Wall seconds until the next step is due.
    double untilNextStep() const;

    // Whether to draw after running `steps` steps.
    bool shouldDraw(int steps) const { return steps > 0 || !drawn_ || whole_; }
    void drew() { drawn_ = true; }
    // Whether to present a frame whose drawing changed something (or not).
    bool shouldPresent(bool changed) const { return whole_ || changed; }
    // The screen lost or resized its picture: the next present sends all of it.
    void showWhole() { whole_ = true; }
    bool wantsWhole() const { return whole_; }
    void presented() { whole_ = false; }

private:
    double pending_ = 0;  // wall time not yet paid for by a step
    bool started_ = false;
    bool drawn_ = false;
    bool whole_ = true;
};

}  // namespace kw
