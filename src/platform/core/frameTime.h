#pragma once

namespace kw {

// The platform's time service, one per world. The simulation runs in fixed frame steps of
// 1/60 s; the frame time step is that times the time scale, the game clock sums it, and the
// real-time clock sums the unscaled steps, so it runs on while the time scale is 0 (pause
// blinking relies on this).
class frameTime {
public:
    static constexpr float fixedStep = 1.0f / 60.0f;

    // A time summed from frame steps carries float rounding (300 steps of 1/60 add up to a little
    // more than 5), so it is compared with a limit as the exact sum would be: a limit that falls on
    // a whole frame is met on that frame, never one early or late. A hundredth of a frame is far
    // above the rounding of any timer here and far below the gap to a limit off the frame grid.
    static constexpr double sumTolerance = fixedStep / 100.0;
    // elapsed > limit
    static bool isPast(double elapsed, double limit) { return elapsed > limit + sumTolerance; }
    // elapsed >= limit
    static bool hasReached(double elapsed, double limit) { return elapsed >= limit - sumTolerance; }

    float deltaTime() const { return delta_; }
    double gameClock() const { return game_; }
    double realClock() const { return real_; }
    float timeScale() const { return scale_; }
    void setTimeScale(float scale) { scale_ = scale; }
    long frameCount() const { return frames_; }

    // Called by the world once per frame, before any script runs.
    void advanceFrame() {
        delta_ = fixedStep * scale_;
        game_ += delta_;
        real_ += fixedStep;
        ++frames_;
    }

private:
    float scale_ = 1.0f;
    float delta_ = 0.0f;
    double game_ = 0.0;
    double real_ = 0.0;
    long frames_ = 0;
};

}  // namespace kw
