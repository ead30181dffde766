/*
 * Keeps one clock for the whole process, moved by advanceFrame in fixed steps, so it follows the
 * frame count and not the wall clock.
 */
#include "platform/core/frameTime.h"

namespace kw::frameTime {
namespace {

struct clockState {
    float scale = 1.0f;
    float delta = 0.0f;
    double game = 0.0;
    double real = 0.0;
    long frames = 0;
};

clockState& state() {
    static clockState s;
    return s;
}

}  // namespace

float deltaTime() { return state().delta; }
double gameClock() { return state().game; }
double realClock() { return state().real; }
float timeScale() { return state().scale; }
void setTimeScale(float scale) { state().scale = scale; }
long frameCount() { return state().frames; }

void advanceFrame() {
    clockState& s = state();
    // Set once per frame: a later setTimeScale shows in delta only after the next advanceFrame.
    s.delta = fixedStep * s.scale;
    s.game += s.delta;
    s.real += fixedStep;
    ++s.frames;
}

void reset() { state() = clockState{}; }

}  // namespace kw::frameTime
