/*
 * Runs the clip player and the particle emitter in a bare world and checks scale, fade, emission,
 * drawing and clean-up. The fixture loads an empty scene and supplies a one-pixel sprite; each
 * test adds its component to a new object, sets it up and then steps the world at 1/60 s a step.
 * The burst test also renders the world and compares the picture with the particle list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/core/frameTime.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/frame/rasteriser.h"
#include "platform/render/animationPlayer.h"
#include "platform/render/framebuffer.h"
#include "platform/render/particleEmitter.h"
#include "platform/render/spriteRenderer.h"

namespace kw {
namespace {

struct effectFixture : ::testing::Test {
    world w;
    sprite dot;
    void SetUp() override {
        dot.name = "dot";
        // A single white pixel, so that the colour drawn comes from the tint alone.
        dot.width = dot.height = 1;
        dot.pixels = {{255, 255, 255, 255}};
        w.registerScene("s", [](scene&) {});
        w.loadSceneAdditive("s");
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) w.step();
    }
};

animationClip pulse() {
    animationClip c;
    c.name = "touchPulse";
    // Width and height grow by different amounts, so mixing up the axes would show. Halfway
    // through the one-second clip the scale is (1.5, 2) and the alpha 0.5.
    c.scaleKeys = {{0, {1, 1}}, {1, {2, 3}}};
    c.alphaKeys = {{0, 1}, {1, 0}};
    return c;
}

TEST_F(effectFixture, clipAnimatesScaleAndFadesOnTopOfTheTint) {
    auto& o = w.createObject("marker");
    auto& r = o.addComponent<spriteRenderer>(&dot);
    auto& anim = o.addComponent<animationPlayer>();
    anim.addClip(pulse());
    r.tint = {1, 1, 0, 0.5f};  // a half-transparent marker keeps its own alpha under the clip
    anim.setSpeed("touchPulse", 0.25f);
    anim.play("touchPulse");
    steps(120);  // 2 s at a quarter speed: halfway
    EXPECT_NEAR(o.localScale.x, 1.5f, 1e-3);
    EXPECT_NEAR(o.localScale.y, 2.0f, 1e-3);
    // The fade lives in animationAlpha, apart from the tint, so the clip can run again and again
    // without wearing down the marker's own alpha of 0.5.
    EXPECT_NEAR(r.animationAlpha, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(r.tint.a, 0.5f);
    EXPECT_TRUE(anim.isPlaying());

    // The scale is read without a step in between, so restart itself has to apply the first key.
    anim.restart();
    EXPECT_FLOAT_EQ(o.localScale.x, 1.0f);
    // 300 steps are 5 s, or 1.25 s of clip time at a quarter speed.
    steps(300);  // past the end of a clip that does not loop: it holds its last key
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(o.localScale.y, 3.0f);

    w.time().setTimeScale(0);  // a pause freezes the clip
    anim.restart();
    steps(30);
    EXPECT_FLOAT_EQ(anim.clipTime(), 0.0f);
    w.time().setTimeScale(1);
    EXPECT_THROW(anim.play("nope"), std::logic_error);
}

TEST_F(effectFixture, loopingClipWrapsAround) {
    auto& o = w.createObject("marker");
    auto& anim = o.addComponent<animationPlayer>();
    animationClip c = pulse();
    c.loop = true;
    anim.addClip(c);
    // Nothing calls play here; the clip has to start by itself. The tolerance of 0.02 leaves room
    // for one frame, 1/60 s or about 0.017.
    anim.playOnStart = true;
    steps(90);  // 1.5 s into a 1 s loop
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(o.localScale.x, 1.5f, 0.02f);
}

TEST_F(effectFixture, burstEmitterRunsOutAndDestroysItsObject) {
    auto& o = w.createObject("confetti");
    auto& e = o.addComponent<particleEmitter>();
    e.image = &dot;
    e.burstCount = 12;
    e.lifetimeMin = 0.5f;
    e.lifetimeMax = 1.0f;
    e.speedMin = 1;
    e.speedMax = 2;
    e.gravity = 3;
    e.startColour = {1, 0, 0, 1};
    e.destroyWhenDone = true;
    w.step();
    ASSERT_EQ(e.particles().size(), 12u);
    EXPECT_EQ(e.particles()[0].tint, (colour{1, 0, 0, 1}));

    // Drawn in world space, 16 pixels a unit from the centre of the picture with no camera:
    // each particle is red where it is, and nothing else is red.
    steps(10);  // spread out, so that each one is seen apart from the emitter's own position
    framebuffer fb = framebuffer::forAspect(2);
    renderWorld(w, fb);
    auto pixelOf = [&](const particle& p) {
        // World y points up and picture rows run down, hence the minus sign. A particle at (1,
        // 0.5) lands 16 pixels right of the centre and 8 above it.
        return std::pair{fb.width * 0.5f + 16 * p.position.x, fb.height * 0.5f - 16 * p.position.y};
    };
    auto isRed = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= fb.width || y >= fb.height) return false;
        const rgba8& c = fb.pixels[static_cast<std::size_t>(y) * fb.width + x];
        return c.r > 128 && c.g == 0 && c.b == 0;
    };
    auto close = [](std::pair<float, float> at, int x, int y) {
        // Measures from the centre of the pixel, so the 2 pixels of slack are the same on each
        // side.
        return std::fabs(at.first - (x + 0.5f)) <= 2 && std::fabs(at.second - (y + 0.5f)) <= 2;
    };
    int red = 0;
    for (int y = 0; y < fb.height; ++y)
        for (int x = 0; x < fb.width; ++x) {
            // Picture and particle list are compared both ways: here each red pixel needs a
            // particle nearby, and below each particle needs a red pixel. The first check alone
            // would pass on an empty picture.
            if (!isRed(x, y)) continue;
            ++red;
            bool explained = false;
            for (const particle& p : e.particles()) explained = explained || close(pixelOf(p), x, y);
            EXPECT_TRUE(explained) << "a red pixel at " << x << ", " << y << " with no particle there";
        }
    for (const particle& p : e.particles()) {
        const auto at = pixelOf(p);
        bool shown = false;
        for (int y = static_cast<int>(at.second) - 2; y <= static_cast<int>(at.second) + 2; ++y)
            for (int x = static_cast<int>(at.first) - 2; x <= static_cast<int>(at.first) + 2; ++x)
                shown = shown || (isRed(x, y) && close(at, x, y));
        EXPECT_TRUE(shown) << "no red near the particle at " << p.position.x << ", " << p.position.y;
    }
    EXPECT_GT(red, 0);

    // 31 steps have now run, about 0.52 s, just past the shortest possible life.
    steps(20);
    EXPECT_FALSE(e.particles().empty());
    EXPECT_NE(w.find("confetti"), nullptr);
    // 71 steps make about 1.18 s. The object is gone with its last particle, so o and e must not
    // be used after this.
    steps(40);  // every particle has lived its at most 1 s
    EXPECT_EQ(w.find("confetti"), nullptr);
}

TEST_F(effectFixture, emissionFollowsRotationAndSeed) {
    auto make = [&](float rotation) {
        auto& o = w.createObject("cannon");
        o.localRotation = rotation;
        auto& e = o.addComponent<particleEmitter>();
        e.image = &dot;
        e.burstCount = 5;
        e.direction = 0;  // along the object's +x
        e.spread = 20;
        e.lifetimeMin = e.lifetimeMax = 10;
        return &e;
    };
    // The seed must be set before the step, because the burst draws its random numbers there.
    w.random() = randomGenerator(7);
    particleEmitter* up = make(90);
    w.step();
    for (const particle& p : up->particles()) {
        // The 90 degree turn makes the object's +x point up. The bounds fit a speed of 1 and at
        // most 10 degrees to either side: cos 10° is 0.985 and sin 10° is 0.174.
        EXPECT_GT(p.velocity.y, 0.9f);
        EXPECT_LT(std::fabs(p.velocity.x), 0.2f);
    }
    // Saved before the first emitter is destroyed, for comparison with the second one after the
    // same seed.
    const auto first = up->particles();
    up->object().destroy();
    w.random() = randomGenerator(7);
    particleEmitter* again = make(90);
    w.step();
    ASSERT_EQ(again->particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again->particles()[i].velocity, first[i].velocity);
}

TEST_F(effectFixture, rateEmitsForItsDuration) {
    auto& e = w.createObject("sparkles").addComponent<particleEmitter>();
    e.image = &dot;
    e.rate = 30;
    e.duration = 1;
    e.lifetimeMin = e.lifetimeMax = 5;
    // 30 a second for 1 s gives 30 particles, and a life of 5 s keeps them all in the list. The
    // 61st step goes just past the end of the second and must add no more.
    steps(61);
    EXPECT_FALSE(e.isEmitting());
    EXPECT_EQ(e.particles().size(), 30u);
}

}  // namespace
}  // namespace kw
