#include <gtest/gtest.h>

#include "platform/core/frameTime.h"

using namespace kw;

namespace {

// The first frame on which a float sum of frame steps, kept as the game's timers keep theirs,
// passes (strictly) or reaches the limit.
int firstFrame(float limit, bool strictly) {
    float elapsed = 0;
    for (int frame = 1; frame < 100000; ++frame) {
        elapsed += frameTime::fixedStep;
        if (strictly ? frameTime::isPast(elapsed, limit) : frameTime::hasReached(elapsed, limit))
            return frame;
    }
    return -1;
}

}  // namespace

// A limit on a whole frame is met on that frame (reached) or the next (passed), as with exact
// sums; a limit between frames on the frame after it.
TEST(frameTimeBoundary, sumsOfFrameStepsMeetLimitsOnTheExactFrame) {
    struct boundaryCase {
        float limit;
        bool strictly;
        int frame;
    } cases[] = {
        {5.0f, true, 301},   // the game-complete wait: a bare float sum passes 5 after 300 frames
        {0.5f, true, 31},    // the idle loop
        {0.05f, true, 4},    // the first fall delay of a stack
        {0.3f, true, 19},    // a rewind interval on the frame grid
        {0.8f, true, 49},    // the wait after the entrance star
        {0.35f, false, 21},  // a step
        {0.4f, false, 24},   // a push
        {0.46f, true, 28},   // 27.6 frames: off the grid
        {0.12f, true, 8},    // 7.2 frames
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstFrame(c.limit, c.strictly), c.frame)
            << c.limit << (c.strictly ? " passed" : " reached");
}
