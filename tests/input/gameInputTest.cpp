/*
 * Plays short scenes through playWorld: moves, button presses and taps go in, frames are stepped,
 * and the tests read back flags, positions and child objects of the game. Tests that share the
 * resting two-character level use the taps fixture; the others build their own playWorld, for a
 * fresh world per case, another graphics style or the level's entrance. Control passes between the
 * two characters by a flying star, so several checks first wait for the scene to come to rest.
 * Durations are counted in frames, sixty to a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelplay/staticVars.h"
#include "platform/render/particleEmitter.h"
#include "rewind/playWorld.h"

using namespace kw;
using playTest::playWorld;

namespace {

// Kesta at level (1, 3) can reach columns 0 to 6 of its row; a wall stands between it and Wenna.
const std::string twoCharacters = playTest::overAFloor(".K.....#.W.", ".........M.");

// An entry reads as false once its marker is destroyed, so the result can be less than the size of
// the list.
int liveMarkers(const game& g) {
    int n = 0;
    for (const auto& m : g.availableTiles()) n += m ? 1 : 0;
    return n;
}

// Distinct live children of `parent` with that name, across frames.
struct childWatch {
    // Entries stay after their child is gone, so the size tells how many were seen in total rather
    // than how many still live.
    std::vector<ref<sceneObject>> seen;
    // Has to run after each frame when the children are short-lived, as one that comes and goes
    // between two calls is missed.
    void look(const sceneObject& parent, const std::string& name) {
        for (const auto& child : parent.children()) {
            if (child->name != name) continue;
            bool known = false;
            for (const auto& s : seen) known = known || s.get() == child.get();
            if (!known) seen.emplace_back(child.get());
        }
    }
};

// Taps on the two-character level, at rest.
class taps : public ::testing::Test {
protected:
    void SetUp() override {
        pw.play(2, twoCharacters);
        kesta = pw.character(0);
    }

    playWorld pw;
    // Bound from pw while the fixture is constructed, so pw must stay declared above it.
    game& g = pw.g();
    player* kesta = nullptr;
};

}  // namespace

TEST(moveAction, aDirectionCountsOnlyBeyondHalfWay) {
    struct moveCase {
        vec2 value;
        bool left, right, up, down;
    };
    playWorld pw;
    pw.play(2, twoCharacters);
    game& g = pw.g();
    // The limit itself does not count: 0.5 presses nothing and 0.51 presses right. The axes are
    // judged separately, so (0.7, 0.7) presses right and up together, and a negative y means down.
    for (const moveCase& c :
         {moveCase{{0.5f, 0}, false, false, false, false}, moveCase{{0.51f, 0}, false, true, false, false},
          moveCase{{0.7f, 0.7f}, false, true, true, false},
          moveCase{{-0.51f, -0.6f}, true, false, false, true},
          moveCase{{0, -0.5f}, false, false, false, false}, moveCase{{0, 0}, false, false, false, false}}) {
        pw.input.setScriptedMove(c.value);
        // The flags follow at the flush; no frame has to be stepped.
        pw.input.flush();
        EXPECT_EQ(g.leftPressed, c.left) << c.value.x << ", " << c.value.y;
        EXPECT_EQ(g.rightPressed, c.right) << c.value.x << ", " << c.value.y;
        EXPECT_EQ(g.upPressed, c.up) << c.value.x << ", " << c.value.y;
        EXPECT_EQ(g.downPressed, c.down) << c.value.x << ", " << c.value.y;
    }
}

TEST(fireAction, aShortPressSwitchesAndAHalfSecondOneDoesNot) {
    // At sixty frames a second, 30 frames are exactly half a second and 29 are the longest press
    // that still switches. A new world per length keeps the first switch out of the second case.
    for (int held : {29, 30}) {
        playWorld pw;
        pw.play(2, twoCharacters);
        game& g = pw.g();
        player* kesta = pw.character(0);
        pw.press(gameButton::fire, held);
        pw.frame();
        if (held < 30) {
            EXPECT_TRUE(kesta->star) << held << " frames switch";
            EXPECT_TRUE(g.field().animationsBlockPlayer());
            pw.rest();
            EXPECT_TRUE(pw.character(1)->activePlayer);
        } else {
            EXPECT_FALSE(kesta->star) << held << " frames do not switch";
            EXPECT_FALSE(g.field().rewinding) << "and with no history they rewind nothing";
            EXPECT_TRUE(kesta->activePlayer);
        }
        EXPECT_FALSE(g.firePressed());
    }
}

TEST(fireAction, aPressWhileTheCharacterCannotMoveDoesNothingOnRelease) {
    playWorld pw;
    pw.play(2, twoCharacters);
    game& g = pw.g();
    pw.press(gameButton::fire);
    pw.frame();
    ASSERT_TRUE(g.field().animationsBlockPlayer());  // the switch star flies
    // This second press falls into the flight. Had it been kept for later, another switch would
    // have handed control back to Kesta, so finding Wenna active at the end tells one switch from
    // two.
    pw.hold(gameButton::fire);
    pw.frame();
    EXPECT_FALSE(g.firePressed());
    pw.letGo(gameButton::fire);
    pw.frame();
    pw.rest();
    EXPECT_TRUE(pw.character(1)->activePlayer) << "one switch, not two";
}

TEST_F(taps, aTapOnTheActiveCharacterIsValidAndDoesNothingElse) {
    pw.tap(pw.lw.column(1), 3);
    EXPECT_TRUE(g.touchSprite()->isEnabled());
    EXPECT_EQ(g.touchSprite()->tint, staticVars::getColour(staticVars::yellow));
    EXPECT_EQ(g.touchRenderer->position().x, static_cast<float>(pw.lw.column(1)));
    // Rows count downwards while world y grows upwards, so row 3 lies at y -3.
    EXPECT_EQ(g.touchRenderer->position().y, -3.0f);
    EXPECT_EQ(liveMarkers(g), 0);
    EXPECT_FALSE(kesta->isAutowalking());
    EXPECT_FALSE(kesta->star);
    EXPECT_TRUE(kesta->activePlayer);
}

TEST_F(taps, aRefusedTapShowsTheReachableCellsAndASecondOneReplacesThem) {
    pw.tap(pw.lw.column(5), 1);
    EXPECT_EQ(g.touchSprite()->tint, staticVars::getColour(staticVars::red));
    EXPECT_TRUE(pw.sounded(game::sfxNum::error));
    ASSERT_EQ(liveMarkers(g), 6);  // one to the left, five to the right
    std::vector<float> columns;
    // Taking off the position of column 0 turns world x back into level columns.
    for (const auto& m : g.availableTiles())
        columns.push_back(m->position().x - static_cast<float>(pw.lw.column(0)));
    // Column 0 is the whole left side, then the right side follows from 6 down to 2; Kesta's own
    // column 1 gets no marker.
    EXPECT_EQ(columns, (std::vector<float>{0, 6, 5, 4, 3, 2})) << "from the far ends inwards";
    colour half = staticVars::getColour(staticVars::yellow);
    half.a = 0.5f;
    EXPECT_EQ(g.availableTiles()[0]->getComponent<spriteRenderer>()->tint, half);
    const ref<sceneObject> first = g.availableTiles()[0];

    pw.tap(pw.lw.column(5), 6);
    EXPECT_FALSE(first) << "the first tap's markers are gone";
    EXPECT_EQ(liveMarkers(g), 6);
    // The size matters beside the live count: appending to the old list would give 12 entries, 6
    // of them dead.
    EXPECT_EQ(g.availableTiles().size(), 6u);

    pw.tap(pw.lw.column(1), 3);  // an accepted tap leaves them
    EXPECT_EQ(liveMarkers(g), 6);
    EXPECT_EQ(pw.character(0)->getTileX(), pw.lw.column(1));
}

TEST_F(taps, outsideTheLevelOrWhilePausedATapDoesNothing) {
    pw.tap(pw.lw.column(-1), 3);  // the border column
    pw.tap(pw.lw.column(3), 8);   // the border row
    EXPECT_FALSE(g.touchSprite()->isEnabled());
    EXPECT_FALSE(pw.sounded(game::sfxNum::error));

    pw.press(gameButton::pause);
    ASSERT_TRUE(g.isPaused());
    pw.tap(pw.lw.column(4), 3);
    pw.press(gameButton::pause);
    // Half a second of unpaused play gives a tap that was wrongly kept the time to start a walk.
    pw.frame(30);
    EXPECT_FALSE(kesta->hadTap);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(1));
}

TEST_F(taps, aTapAlongTheRowWalksThereOneRecordedStepPerCell) {
    pw.tap(pw.lw.column(4), 3);
    pw.rest();
    pw.frame();
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(4));
    int steps = 0;
    // The cap of ten ends the loop even if the history does not run out.
    while (g.field().rewindAvailable && steps < 10) {
        g.field().doRewind();
        ++steps;
    }
    // Walking from column 1 to 4 covers three cells, yet four rewinds are needed to empty the
    // history, hence the one taken off.
    EXPECT_EQ(steps - 1, 3);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(1));
}

TEST_F(taps, aTapOnTheOtherCharacterSendsTheStar) {
    pw.tap(pw.lw.column(9), 3);
    EXPECT_TRUE(pw.character(0)->star);
    // Column 2 is a cell Kesta could walk to, so the unchanged column at the end shows that a tap
    // during the flight is dropped.
    pw.tap(pw.lw.column(2), 3);  // during the flight
    pw.rest();
    EXPECT_TRUE(pw.character(1)->activePlayer);
    EXPECT_EQ(pw.character(0)->getTileX(), pw.lw.column(1));
}

TEST_F(taps, holdingThePanelsRewindIconRewindsUntilRelease) {
    // Three steps take Kesta from column 1 to 4, which leaves history to rewind.
    for (int i = 0; i < 3; ++i) pw.step(gameButton::right);
    const vec2 icon = g.panelPositions[0].pos;
    pw.pressAt(icon);
    pw.frame();
    EXPECT_TRUE(g.field().rewinding);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(3)) << "the first step comes at once";
    // With the frame before, the icon is held for 29 frames, which bring two steps: 4 to 3 at
    // once, then 3 to 2.
    pw.frame(28);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(2));
    // The pointer is let go away from the icon, which must still end the rewind and must not be
    // taken as a tap on the level.
    pw.releaseAt({0, 0});
    pw.frame();
    EXPECT_FALSE(g.field().rewinding);
    EXPECT_FALSE(g.rewindEffect->activeSelf());
    pw.frame(60);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(2));
    EXPECT_FALSE(kesta->hadTap);
}

TEST(switchStar, theEntranceFliesInFromTheFarSideWithAnOvershoot) {
    for (auto style : {game::graphicsStyles::c64, game::graphicsStyles::amiga}) {
        playWorld pw(2.0f, style);
        pw.lw.putLevel(2, levelTest::levelBytes(twoCharacters));
        // Started by hand rather than with play(), so the stars are caught in flight instead of at
        // rest.
        pw.lw.startLevel(2);
        pw.frame(3);  // the finishing pass starts both stars
        game& g = pw.g();
        player* kesta = pw.character(0);
        ASSERT_TRUE(kesta->star);
        EXPECT_TRUE(kesta->spriteRenderer->forcedOff);
        const vec3 from = kesta->star->position();
        EXPECT_EQ(from.x, g.field().mapWidth + 0.5f) << "Kesta stands in the left half";
        EXPECT_EQ(from.y, -8.0f) << "and in the upper half";
        EXPECT_EQ(pw.character(1)->star->position().x, -1.0f);

        const float target = kesta->object().position().x;
        // Kesta's star flies leftwards from the right edge, so an overshoot shows as an x smaller
        // than the target.
        float least = from.x;
        int flying = 0;  // frames in which the star moved or arrived
        vec3 last = from;
        childWatch sparkles;
        for (int frame = 0; frame < 200 && kesta->star; ++frame) {
            pw.frame();
            // The landing frame has no star left to compare but belongs to the flight, so it is
            // counted too.
            if (!kesta->star || kesta->star->position() != last) ++flying;
            if (kesta->star) {
                last = kesta->star->position();
                least = std::min(least, last.x);
            }
            sparkles.look(kesta->object(), "starSparkle");
        }
        EXPECT_NEAR(flying, 90, 1) << "1.5 s (the tween sums float frame steps)";
        EXPECT_LT(least, target - 0.1f) << "ease-out-back passes the target first";
        EXPECT_FALSE(kesta->spriteRenderer->forcedOff);
        EXPECT_TRUE(pw.sounded(game::sfxNum::twinkle));
        EXPECT_EQ(kesta->currentAnimation, mapObject::animationTypes::pause);
        const bool amiga = style == game::graphicsStyles::amiga;
        // Over about 90 frames this is one sparkle in three frames for amiga and one in six for
        // c64.
        EXPECT_NEAR(static_cast<double>(sparkles.seen.size()), amiga ? 30 : 15, 1);
        childWatch bursts;
        bursts.look(*g.gameCanvas, "starBurst");
        EXPECT_EQ(bursts.seen.size(), amiga ? 2u : 0u) << "one burst per character, 16-bit only";
    }
}

TEST(switchStar, aSwitchFliesToTheOtherCharacterInHalfASecond) {
    playWorld pw(2.0f, game::graphicsStyles::amiga);
    pw.play(2, twoCharacters);
    game& g = pw.g();
    player* kesta = pw.character(0);
    player* wenna = pw.character(1);
    pw.quiet();
    kesta->startStar(wenna->object().position(), false);
    // Unlike the entrance, a switch starts at the character itself, not beyond the map's edge.
    EXPECT_EQ(kesta->star->position().x, kesta->object().position().x);
    float last = kesta->star->position().x;
    int frames = 0;
    while (kesta->star && frames < 100) {
        pw.frame();
        ++frames;
        // The star is gone in the frame it lands, so it has to be tested again before its position
        // is read.
        if (!kesta->star) break;
        EXPECT_GE(kesta->star->position().x, last) << "ease-out-sine never overshoots";
        EXPECT_LE(kesta->star->position().x, wenna->object().position().x + 1e-4f);
        last = kesta->star->position().x;
    }
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_TRUE(wenna->activePlayer);
    EXPECT_FALSE(kesta->activePlayer);
    EXPECT_TRUE(pw.sounded(game::sfxNum::twinkle));
    EXPECT_FALSE(g.field().animationsBlockPlayer());
    particleEmitter* burst = nullptr;
    for (const auto& child : g.gameCanvas->children())
        if (child->name == "starBurst") burst = child->getComponent<particleEmitter>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->startColour, kesta->getPlayerColour(false))
        << "the burst wears the new character's colour";
}
