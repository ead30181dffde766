#pragma once

// The platform's time service. The simulation runs in fixed frame steps of 1/60 s; the frame time
// step is that times the time scale, the game clock sums it, and the real-time clock sums the
// unscaled steps, so it runs on while the time scale is 0 (pause blinking relies on this).
namespace kw::frameTime {

inline constexpr float fixedStep = 1.0f / 60.0f;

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
