/*
 * Runs small levels one frame at a time and compares a character's picture, bubbles and walk
 * sounds with what its current animation calls for. A key tap starts a step, and the image name is
 * then recorded after each frame until the character is idle. Pictures are told apart by the
 * number after the slash, so the expected ranges belong to the graphics style in use. The first
 * key comes only after rest(), because movement is blocked while the entrance still runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "characters/moveSteps.h"
#include "effects/bubbleScript.h"
#include "platform/audio/soundSource.h"

using namespace kw;
using namespace kw::levelTest;
using anim = mapObject::animationTypes;
using graphics = game::graphicsStyles;

namespace {

// The frames shown on every frame until the character rests again.
std::vector<std::string> framesUntilIdle(levelWorld& lw, player& p) {
    // A character that is already idle gives an empty list. The name is read after each step, so
    // the last entry is the picture of the frame in which the animation ended. The limit of 200
    // keeps a character that never rests from hanging the test.
    std::vector<std::string> shown;
    while (p.currentAnimation != anim::idle && shown.size() < 200) {
        lw.steps(1);
        shown.push_back(imageName(p));
    }
    return shown;
}

bool contains(const std::vector<std::string>& frames, const std::string& frame) {
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// "amigaFrames/19" gives 19. A name without a slash is parsed from its start, so the "none" of a
// piece without an image makes std::stoi throw and the test fail.
int frameNumber(const std::string& name) { return std::stoi(name.substr(name.find('/') + 1)); }

}  // namespace

TEST(playerFrames, walkingOntoALadderShowsClimbingFramesForTheSecondHalf) {
    levelWorld lw;
    lw.field().graphicStyle = graphics::amiga;
    lw.playLevel(1, R"(
        .........G.
        ...........
        ...........
        ...........
        ...........
        ...........
        .K.H.......
        ###########)");
    rest(lw);
    player* kesta = lw.character(0);
    press(lw, 'R');
    const std::vector<std::string> plain = framesUntilIdle(lw, *kesta);
    ASSERT_GE(plain.size(), 20u);
    // The last entry is left out because the character was already idle when it was recorded.
    for (std::size_t i = 0; i + 1 < plain.size(); ++i) {
        const int f = frameNumber(plain[i]);
        EXPECT_TRUE(f >= 4 && f < 12) << i << " " << plain[i];  // the eight walking frames
        if (i > 0) {
            EXPECT_GE(f, frameNumber(plain[i - 1]));
        }
    }
    press(lw, 'R');
    const std::vector<std::string> ontoLadder = framesUntilIdle(lw, *kesta);
    // The two checks stand clear of the changeover itself: with 21 recorded frames half is 10, so
    // entries 8 and 11 are compared.
    const std::size_t half = ontoLadder.size() / 2;
    EXPECT_LT(frameNumber(ontoLadder[half - 2]), 12);  // still walking
    EXPECT_GE(frameNumber(ontoLadder[half + 1]), 16);  // climbing frames from halfway
    lw.steps(1);
    EXPECT_EQ(imageName(*kesta), "amigaFrames/19");  // resting on a ladder
}

TEST(playerFrames, aKickFromALadderUsesTheKickFramesAndOneFromTheGroundThePushFrames) {
    struct kickCase {
        graphics style;
        const char* row;
        int first, count;
    };
    // In both rows she kicks from column 2 at the monster in column 3; only the ladder under her
    // differs. With first 24 and count 2 the kick must open on frame 24 and close on 25.
    for (const kickCase& c :
         {kickCase{graphics::amiga, ".KHM.......", 24, 2}, kickCase{graphics::amiga, "..KM.......", 12, 2},
          kickCase{graphics::c64, ".KHM.......", 12, 1}, kickCase{graphics::c64, "..KM.......", 6, 1}}) {
        levelWorld lw;
        lw.field().graphicStyle = c.style;
        lw.playLevel(1, levelEndingIn({c.row, "###########"}));
        rest(lw);
        player* kesta = lw.character(0);
        if (c.row[2] == 'H') {  // first onto the ladder
            press(lw, 'R');
            rest(lw);
        }
        press(lw, 'R');
        std::vector<std::string> shown;
        while (kesta->currentAnimation == anim::pushing) {
            lw.steps(1);
            // The step may have ended the kick, so the animation is asked again; otherwise the
            // last name could belong to what follows.
            if (kesta->currentAnimation == anim::pushing) shown.push_back(imageName(*kesta));
        }
        ASSERT_FALSE(shown.empty()) << c.row;
        EXPECT_EQ(frameNumber(shown.front()), c.first) << c.row;
        EXPECT_EQ(frameNumber(shown.back()), c.first + c.count - 1) << c.row;
    }
}

TEST(playerFrames, idleLoopsHalfASecondFallingAnimatesAndRewindingTurnsGrey) {
    levelWorld lw;
    game& g = lw.controller();
    g.field().graphicStyle = graphics::amiga;
    lw.playLevel(1, R"(
        .........G.
        ...........
        ...........
        ...........
        .K.........
        .#.........
        ...........
        ...........)");
    rest(lw);
    player* kesta = lw.character(0);
    std::vector<std::string> idle;
    for (int frame = 0; frame < 30; ++frame) {
        lw.steps(1);
        idle.push_back(imageName(*kesta));
    }
    for (const char* f : {"amigaFrames/0", "amigaFrames/1", "amigaFrames/2", "amigaFrames/3"})
        EXPECT_TRUE(contains(idle, f)) << f;

    // A deque leaves its elements in place when it grows at the end, so the pointers collected in
    // grey stay valid; a vector could move them.
    std::deque<sprite> store;
    spriteList grey;
    for (int i = 0; i < 32; ++i) {
        store.push_back(sprite{"grey/" + std::to_string(i), 16, 16, 0.5f, 0.5f, {}});
        grey.push_back(&store.back());
    }
    kesta->kestaFramesAmigaGray = grey;
    g.field().rewinding = true;
    kesta->animateObject();  // blocked while rewinding, it still shows its resting frame
    EXPECT_EQ(imageName(*kesta).rfind("grey/", 0), 0u) << imageName(*kesta);
    g.field().rewinding = false;

    press(lw, 'R');  // off the ledge
    const std::vector<std::string> shown = framesUntilIdle(lw, *kesta);
    bool fell = false;
    for (const std::string& f : shown) fell = fell || (frameNumber(f) >= 26 && frameNumber(f) < 30);
    EXPECT_TRUE(fell);
}

TEST(playerBubbles, onlyTheActiveCharacterBreathesBubblesInWaterLevels) {
    for (auto style : {game::levelStyles::water, game::levelStyles::caves}) {
        levelWorld lw;
        lw.playLevel(1, R"(
            .........G.
            ...........
            ...........
            ...........
            ...........
            ...........
            ..K.....W..
            ###########)",
                     style);
        game& g = lw.controller();
        player* kesta = lw.character(0);
        kesta->spriteRenderer->flipX = false;
        auto bubbleCount = [&] {
            int n = 0;
            for (const auto& child : g.gameCanvas->children())
                n += child->getComponent<bubbleScript>() ? 1 : 0;
            return n;
        };
        while (kesta->star) {  // none rise during the entrance flight
            lw.steps(1);
            EXPECT_EQ(bubbleCount(), 0);
        }
        rest(lw);
        // Two seconds leave time for births 0.8 s apart. A third bubble comes 1.6 s after the
        // first, which is gone by then, so at most two are seen together.
        lw.steps(60 * 2);
        std::vector<vec3> bubbles;
        for (const auto& child : g.gameCanvas->children())
            if (child->getComponent<bubbleScript>()) bubbles.push_back(child->position());
        if (style != game::levelStyles::water) {
            EXPECT_TRUE(bubbles.empty());
            continue;
        }
        // One every 0.8 s, each living under a second; all from Kesta, none from frozen Wenna.
        ASSERT_GE(bubbles.size(), 1u);
        EXPECT_LE(bubbles.size(), 2u);
        for (const vec3& at : bubbles) {
            // Wenna stands six columns to the right, so a bubble of hers would miss this narrow
            // range.
            EXPECT_NEAR(at.x, kesta->object().position().x + 1.0f / 6, 1e-4);
            EXPECT_GT(at.y, kesta->object().position().y + 1.0f / 12);
        }
    }
}

TEST(playerSounds, everyStepAndClimbPlaysOneOfTheThreeWalkSounds) {
    levelWorld lw;
    lw.playLevel(1, levelEndingIn({"...H.......", "..KH.......", "###########"}));
    rest(lw);
    auto walking = [&] {
        int playing = 0;
        for (auto fx : {game::sfxNum::walk1, game::sfxNum::walk2, game::sfxNum::walk3})
            playing += lw.fx(fx).isPlaying() ? 1 : 0;
        return playing;
    };
    // The order matters: the step right puts her on the ladder that the climb needs.
    for (char move : {'R', 'U'}) {
        lw.steps(10);  // the last sound has ended
        ASSERT_EQ(walking(), 0);
        press(lw, move);
        EXPECT_EQ(walking(), 1) << move;
        rest(lw);
    }
}
