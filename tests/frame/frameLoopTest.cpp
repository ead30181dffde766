/*
 * Checks how elapsed seconds turn into fixed steps, and when a frame needs drawing or presenting.
 * The timing tests feed advance() made-up intervals and judge the step counts it returns; the last
 * test reports drew(), presented() and showWhole() by hand and reads the answers. A frameLoop
 * carries leftover time and picture state from call to call, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/frameTime.h"
#include "platform/frame/frameLoop.h"

using namespace kw;

namespace {

constexpr double step = frameTime::fixedStep;

// The steps each of `frames` frames runs when frames come `interval` seconds apart.
std::vector<int> stepsAt(double interval, int frames) {
    frameLoop loop;
    std::vector<int> out;
    // The first frame has no earlier one to measure from, so it passes 0. That is why 61 frames
    // hold 60 intervals.
    for (int i = 0; i < frames; ++i) out.push_back(loop.advance(i == 0 ? 0.0 : interval));
    return out;
}

int total(const std::vector<int>& steps) {
    int sum = 0;
    for (int s : steps) sum += s;
    return sum;
}

}  // namespace

TEST(frameLoop, stepsKeepSixtyASecondAtAnyDisplayRate) {
    // One second of frames at each rate: 60 steps (the first frame's step included), whatever
    // the rate, with jitter that would otherwise alternate 0 and 2 steps snapped to one.
    const struct {
        double interval;
        int frames;
    } rates[] = {{step, 61},       {step + 0.0004, 61}, {step - 0.0004, 61},
                 {1.0 / 120, 121}, {1.0 / 144, 145},    {1.0 / 30, 31}};
    for (const auto& r : rates) {
        const std::vector<int> steps = stepsAt(r.interval, r.frames);
        EXPECT_EQ(steps.front(), 1) << "the first picture comes from one step at once";
        // At 1/144 s, 145 frames make 144 intervals, which is one second: 60 steps plus the first
        // frame's own.
        EXPECT_NEAR(total(steps), 61, 1) << "interval " << r.interval;
        for (int s : steps) EXPECT_LE(s, frameLoop::maxStepsPerFrame);
    }
    for (int s : stepsAt(step + 0.0004, 61))
        EXPECT_EQ(s, 1) << "a jittering 60 Hz wake-up runs one step each";
}

TEST(frameLoop, aStallIsNotRacedAfterAndTimeNeverRunsBack) {
    frameLoop loop;
    EXPECT_EQ(loop.advance(0), 1);
    EXPECT_EQ(loop.advance(2.0), frameLoop::maxStepsPerFrame);
    EXPECT_EQ(loop.advance(step), 1) << "the stall's debt is dropped";
    EXPECT_EQ(loop.advance(-1.0), 0);
    EXPECT_NEAR(loop.untilNextStep(), step, 1e-6);
    // Half a step runs nothing but is kept, so the wait shrinks from step to step / 2.
    EXPECT_EQ(loop.advance(step / 2), 0);
    EXPECT_NEAR(loop.untilNextStep(), step / 2, 1e-6);
}

TEST(frameLoop, drawsAfterStepsAndPresentsOnlyChangesOrAWholePicture) {
    frameLoop loop;
    EXPECT_TRUE(loop.shouldDraw(0)) << "nothing drawn yet";
    loop.drew();
    EXPECT_TRUE(loop.shouldPresent(false)) << "the screen has no picture yet";
    EXPECT_TRUE(loop.wantsWhole());
    loop.presented();
    // With the first picture drawn and presented, a draw now needs a step and a present needs a
    // change.
    EXPECT_FALSE(loop.shouldDraw(0));
    EXPECT_TRUE(loop.shouldDraw(1));
    EXPECT_FALSE(loop.shouldPresent(false));
    EXPECT_TRUE(loop.shouldPresent(true));
    EXPECT_FALSE(loop.wantsWhole());
    loop.showWhole();  // a resized window
    EXPECT_TRUE(loop.shouldDraw(0));
    EXPECT_TRUE(loop.shouldPresent(false));
    loop.presented();
    EXPECT_FALSE(loop.shouldPresent(false));
}
