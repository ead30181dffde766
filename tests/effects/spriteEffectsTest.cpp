/*
 * Steps short-lived sprite effects frame by frame in an empty scene and checks which image shows,
 * when it is visible, how it moves and when its object goes. The fixture makes an object with a
 * renderer and an effect, and gives it images named by style and index, so a name tells which list
 * and entry were chosen. Times are counted in frames of a sixtieth of a second, with some slack
 * where rounding may shift an end by a frame.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "effects/bubbleScript.h"
#include "effects/dirtDustScript.h"
#include "effects/explosionScript.h"
#include "effects/panelIcon.h"
#include "effects/panelNumberScript.h"
#include "effects/rockDustScript.h"
#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {
namespace {

// A bare scene; effects are made on objects in it, with numbered placeholder images.
struct spriteEffects : ::testing::Test {
    world w;
    // The sprite lists hold pointers into this store. A deque keeps its elements in place when
    // more are added at the end; a vector could move them and leave the pointers dangling.
    std::deque<sprite> store;

    void SetUp() override {
        w.registerScene("s", [](scene&) {});
        w.loadSceneAdditive("s");
    }

    spriteList images(const std::string& prefix, int count) {
        spriteList list;
        for (int i = 0; i < count; ++i) {
            store.push_back(sprite{prefix + std::to_string(i), 16, 16, 0.5f, 0.5f, {}});
            list.push_back(&store.back());
        }
        return list;
    }

    template <class effect>
    effect& make(int amigaCount, int c64Count) {
        sceneObject& o = w.createObject("effect");
        o.addComponent<spriteRenderer>();
        auto& made = o.addComponent<effect>();
        made.amigaSprites = images("amiga/", amigaCount);
        made.c64Sprites = images("c64/", c64Count);
        return made;
    }

    static std::string shown(const spriteScript& e) {
        const auto* r = e.object().getComponent<spriteRenderer>();
        return r->image ? r->image->name : "none";
    }
    static bool visible(const spriteScript& e) {
        return !e.object().getComponent<spriteRenderer>()->forcedOff;
    }

    // Steps until the effect's object is gone; the number of frames it lived.
    int lifetime(const spriteScript& e) {
        // The effect goes with its object, so the loop watches this reference and does not touch
        // the effect again. The cap of 1000 frames ends the loop if the object never goes.
        const ref<sceneObject> o(&e.object());
        int frames = 0;
        while (o && frames < 1000) {
            w.step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(spriteEffects, dirtDustWaitsHiddenAndStillThenPlaysItsThemeRunOnce) {
    auto& dust = make<dirtDustScript>(20, 20);
    dust.setUp(3, -0.35f, true);  // water: the fourth run of four images
    // Run 3 of four images starts at 3 * 4 = 12, so images 12 to 15 are the ones that may show.
    EXPECT_EQ(dust.frameCount, 4);
    EXPECT_EQ(dust.baseSprite, 12);
    const ref<sceneObject> o(&dust.object());
    const vec3 start = dust.object().position();

    std::set<std::string> seen;
    float lastYVel = 0;
    int frames = 0;
    for (; o && frames < 200; ++frames) {
        const double madeAgo = (frames + 1) / 60.0;  // once this frame has run
        w.step();
        // Once the object is gone the effect must not be read. Leaving here also skips the count
        // of this last frame, which the slack of one and a half frames below allows for.
        if (!o) break;
        lastYVel = dust.yVel;
        // Frame 21 falls on 0.35 s itself, where rounding decides whether the dust shows, so it is
        // not checked: frame 20 is at 0.333 s and frame 22 at 0.367 s.
        if (madeAgo < 0.34) {
            EXPECT_FALSE(visible(dust)) << frames;
            EXPECT_EQ(dust.object().position(), start) << frames;
        } else if (madeAgo > 0.36) {
            EXPECT_TRUE(visible(dust)) << frames;
            seen.insert(shown(dust));
        }
    }
    // 0.35 s of waiting and 0.5 s of playing make 0.85 s, or 51 frames.
    EXPECT_NEAR(frames / 60.0, 0.85, 1.5 / 60);
    EXPECT_EQ(seen, (std::set<std::string>{"amiga/12", "amiga/13", "amiga/14", "amiga/15"}));
    EXPECT_GT(lastYVel, 0.0f);  // it sank while it played
    EXPECT_LT(lastYVel, 0.05f);
}

TEST_F(spriteEffects, rockDustShowsItsLastImageInTheLastTwentiethAndIsGoneAfterPointThree) {
    auto& dust = make<rockDustScript>(6, 6);
    dust.setSpriteArray(false);
    // Six images in 0.3 s get 0.05 s each, so 14 frames, 0.233 s, fall to image 4. Frame 15 is at
    // 0.25 s, right on the change, and is passed over.
    for (int frame = 0; frame < 14; ++frame) w.step();
    EXPECT_EQ(shown(dust), "c64/4");  // 14/60 s
    w.step();
    w.step();
    EXPECT_EQ(shown(dust), "c64/5");  // 16/60 s: within the last twentieth of a second
    EXPECT_EQ(lifetime(dust), 2);     // gone on the frame its time reaches 0.3 s
}

TEST_F(spriteEffects, explosionFragmentStaysHiddenUntilItsDelayThenRisesFaster) {
    auto& fragment = make<explosionScript>(5, 5);
    fragment.setSpriteArray(true);
    fragment.setDelay(-0.08f * 7);  // the last of a burst
    const float startY = fragment.object().position().y;
    int frames = 0;
    // Steps at least once, because the fragment need not be hidden yet before its first frame.
    while (!visible(fragment) || frames == 0) {
        w.step();
        ++frames;
        if (frames > 100) break;
    }
    EXPECT_NEAR(frames / 60.0, 0.56, 1.5 / 60);
    const float firstRise = fragment.object().position().y - startY;
    w.step();
    const float secondRise = fragment.object().position().y - startY - firstRise;
    EXPECT_GT(firstRise, 0);
    EXPECT_GT(secondRise, firstRise);
    // The frames up to its appearance, the one step after it and the rest of its life add up to
    // 0.96 s, about 58 frames.
    EXPECT_NEAR(lifetime(fragment) + frames + 1, (0.56 + 0.4) * 60, 1.5);
}

TEST_F(spriteEffects, bubbleSwitchesImageAtItsSpeedAndGoesWhenFast) {
    auto& bubble = make<bubbleScript>(2, 2);
    bubble.setSpriteArray(true);
    w.step();
    // Setting the speed by hand makes the count below repeatable. From 0.005, a gain of 0.001 a
    // frame gives 0.05 after 45 frames, about when the image must change.
    bubble.yVel = 0.006f;  // as if it started at the slowest speed, 0.005, one frame ago
    int frames = 1;
    while (shown(bubble) == "amiga/0") {
        w.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 45, 1);
    const int total = frames + lifetime(bubble);
    EXPECT_GE(total, 44);
    EXPECT_LE(total, 55);
}

TEST_F(spriteEffects, panelGlyphsShowTheirEntryOfTheStylesList) {
    auto& icon = make<panelIcon>(5, 5);
    icon.setFrame(panelIcon::restart, false);
    EXPECT_EQ(shown(icon), "c64/3");
    icon.setFrame(panelIcon::level, true);
    EXPECT_EQ(shown(icon), "amiga/0");

    // A digit draws on a child named "image", not on its own object, so the plate is built by hand
    // here instead of with make.
    sceneObject& plate = w.createObject("digit");
    plate.createChild("image").addComponent<spriteRenderer>();
    auto& digit = plate.addComponent<panelNumberScript>();
    digit.amigaSprites = images("digitA/", 10);
    digit.c64Sprites = images("digitC/", 10);
    digit.setNumber(7, true);
    EXPECT_EQ(plate.findChild("image")->getComponent<spriteRenderer>()->image->name, "digitA/7");
    // Ten images serve the digits 0 to 9, so 10 is the first number that must be refused.
    EXPECT_THROW(digit.setNumber(10, true), std::logic_error);
}

}  // namespace
}  // namespace kw
