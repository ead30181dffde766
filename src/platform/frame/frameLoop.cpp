#include "platform/frame/frameLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/core/frameTime.h"

namespace kw {

namespace {

constexpr double step = frameTime::fixedStep;
// Wake-ups and display refreshes jitter around whole steps by less than this.
constexpr double snapTolerance = 0.0005;

}  // namespace

int frameLoop::advance(double elapsed) {
    if (!started_) {
        // The first picture comes from one step at once.
        started_ = true;
        pending_ = step;
    }
    elapsed = std::max(0.0, elapsed);  // a clock stepped back is no time at all
    // Snapping keeps one step per wake-up instead of an occasional 0 followed by 2.
    const double whole = std::round(elapsed / step);
    if (whole >= 1 && std::fabs(elapsed - whole * step) < snapTolerance) elapsed = whole * step;
    pending_ += elapsed;
    const int steps = std::min(maxStepsPerFrame, int(pending_ / step));
    pending_ -= steps * step;
    if (steps == maxStepsPerFrame && pending_ >= step)
        pending_ = 0;  // after a stall, do not race to catch up
    return steps;
}

double frameLoop::untilNextStep() const { return std::max(0.0, step - pending_); }

}  // namespace kw
