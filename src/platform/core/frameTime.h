#pragma once

// The platform's time service. The simulation runs in fixed frame steps of 1/60 s; the frame time
// step is that times the time scale, the game clock sums it, and the real-time clock sums the
// unscaled steps, so it runs on while the time scale is 0 (pause blinking relies on this).
namespace kw::frameTime {

inline constexpr float fixedStep = 1.0f / 60.0f;

// A time summed from frame steps carries float rounding (300 steps of 1/60 add up to a little
// more than 5), so it is compared with a limit as the exact sum would be: a limit that falls on
// a whole frame is met on that frame, never one early or late. A hundredth of a frame is far
// above the rounding of any timer here and far below the gap to a limit off the frame grid.
inline constexpr double sumTolerance = fixedStep / 100.0;
// elapsed > limit
inline bool isPast(double elapsed, double limit) { return elapsed > limit + sumTolerance; }
// elapsed >= limit
inline bool hasReached(double elapsed, double limit) { return elapsed >= limit - sumTolerance; }

float deltaTime();
double gameClock();
double realClock();
float timeScale();
void setTimeScale(float scale);
long frameCount();

// Called by the world once per frame, before any script runs.
void advanceFrame();
// Back to the state at program start (tests, and each new world).
void reset();

}  // namespace kw::frameTime
