/*
 * Plays small text-map levels and checks, frame by frame, how rocks slide and fall and how enemies
 * idle, burst when kicked and come back on a rewind. A test builds its level with playLevel and
 * fetches pieces by level cell with lw.cell. Except in the idle test, rest lets the level settle
 * before press makes the character act. The press itself plays the first frame, so the steps
 * counted afterwards come on top of it. Timings assume a step of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "characters/moveSteps.h"
#include "effects/explosionScript.h"
#include "effects/rockDustScript.h"
#include "pieces/enemyScript.h"
#include "pieces/rockScript.h"
#include "platform/audio/soundSource.h"
#include "platform/core/frameTime.h"

using namespace kw;
using namespace kw::levelTest;
using anim = mapObject::animationTypes;
using graphics = game::graphicsStyles;

namespace {

// Looks only at the direct children of the game canvas. Dust and explosion pieces are put there,
// so the result is the number of such effects alive at this moment.
template <class T>
int countUnderCanvas(const game& g) {
    int n = 0;
    for (const auto& child : g.gameCanvas->children())
        if (child->getComponent<T>()) ++n;
    return n;
}

// A cell is one world unit wide, so a slide into the next cell adds exactly 1 to this value.
float worldX(const mapObject& piece) { return piece.object().position().x; }

}  // namespace

TEST(rockSlide, waitsForTheSixteenBitPushThenCoversTheCellInPointTwoSeconds) {
    struct styleCase {
        graphics style;
        int stillFrames;  // frames after the push frame before it moves
    };
    // Each look gets a fresh level, and the style is set before playLevel builds the pieces. Only
    // the wait differs between the two; the slide itself must last the same time in both.
    for (const styleCase& c : {styleCase{graphics::c64, 0}, styleCase{graphics::amiga, 10}}) {
        levelWorld lw;
        lw.field().graphicStyle = c.style;
        lw.playLevel(1, R"(
            .........G.
            ...........
            ...........
            ...........
            ...........
            ...........
            ..KO.......
            ###########)");
        rest(lw);
        mapObject* rock = lw.cell(3, 6);
        const float start = worldX(*rock);
        press(lw, 'R');
        EXPECT_EQ(rock->currentAnimation, anim::sliding);
        EXPECT_TRUE(lw.fx(game::sfxNum::rockSlide).isPlaying());
        EXPECT_EQ(worldX(*rock), start) << "the push frame";
        int still = 0;
        // In the 16-bit case ten steps leave the rock in place and the eleventh moves it. The
        // break comes before the increment, so still ends at 10; when the very first step moves
        // the rock it stays 0. The limit of 30 ends the loop if the rock never moves.
        for (; still < 30; ++still) {
            lw.steps(1);
            if (worldX(*rock) != start) break;
        }
        EXPECT_EQ(still, c.stillFrames);
        EXPECT_EQ(lw.cell(3, 6), rock);  // the field moves the rock only at the end
        // Starts at 1 because the step that broke out of the loop above has already moved the
        // rock. The expected 12 frames of 1/60 s make 0.2 s.
        int moving = 1;
        while (rock->currentAnimation == anim::sliding && moving < 60) {
            EXPECT_LT(worldX(*rock), start + 1);
            lw.steps(1);
            ++moving;
        }
        EXPECT_EQ(moving, 12);  // 0.2 s
        // Compared exactly: the slide has to end on the cell itself, not merely near it after
        // adding up small steps.
        EXPECT_EQ(worldX(*rock), start + 1);
        EXPECT_EQ(lw.cell(4, 6), rock);
        EXPECT_EQ(lw.cell(3, 6)->tileType, game::tileTypes::blank);
        EXPECT_EQ(lw.character(0)->getTileX(), lw.column(2));  // pushing never moves the character
    }
}

TEST(rockSlide, overALedgeItFallsInTheSamePushAndLandsWithDustAndThud) {
    levelWorld lw;
    game& g = lw.controller();
    lw.playLevel(1, R"(
        ...........
        ...........
        ...........
        ...........
        ...........
        ..KO.......
        ..##.......
        .........G.)");
    rest(lw);
    mapObject* rock = lw.cell(3, 5);
    press(lw, 'R');
    while (rock->currentAnimation == anim::sliding) lw.steps(1);
    EXPECT_EQ(rock->currentAnimation, anim::falling);
    // The fall takes over straight from the slide, with no wait of its own left to run.
    EXPECT_EQ(rock->animationDelay, 0);
    // The field already holds the rock in its landing cell, two rows down, when the fall begins.
    // The picture is still on its way, and the dust appears only once it arrives.
    EXPECT_EQ(lw.cell(4, 7), rock);
    EXPECT_EQ(countUnderCanvas<rockDustScript>(g), 0);

    while (rock->currentAnimation == anim::falling) lw.steps(1);
    // Rows count downwards while world y counts upwards, so row 7 lies at y = -7.
    EXPECT_EQ(rock->object().position().y, -7);
    EXPECT_EQ(countUnderCanvas<rockDustScript>(g), 1);
    EXPECT_TRUE(lw.fx(game::sfxNum::rockThud).isPlaying());
}

// Sliding the lower rock from column 3 to column 4 gives both columns something to drop: the upper
// rock falls from row 5 to row 6, the lower one from row 6 through the gap in the floor to row 7.
// Their order in animatingObjects shows which column was settled first.
TEST(rockSlide, theColumnItLeftSettlesBeforeTheColumnItEntered) {
    levelWorld lw;
    game& g = lw.controller();
    lw.playLevel(1, R"(
        ...........
        ...........
        ...........
        ...........
        ...........
        ...O.......
        ..KO.......
        ####.####G#)");
    rest(lw);
    mapObject* upper = lw.cell(3, 5);
    mapObject* lower = lw.cell(3, 6);
    press(lw, 'R');
    while (lower->currentAnimation == anim::sliding) lw.steps(1);
    // An assertion that stops the test, because the next two lines index the list.
    ASSERT_EQ(g.field().animatingObjects.size(), 2u);
    EXPECT_EQ(g.field().animatingObjects[0].get(), upper);
    EXPECT_EQ(g.field().animatingObjects[1].get(), lower);
    EXPECT_EQ(upper->currentAnimation, anim::falling);
    EXPECT_EQ(lower->currentAnimation, anim::falling);
    rest(lw);
    EXPECT_EQ(lw.cell(3, 6), upper);
    EXPECT_EQ(lw.cell(4, 7), lower);
}

TEST(enemyIdle, ghostsChangeFrameHalfAFrameBeforeMonstersAndTurnGreyAtOnce) {
    struct styleCase {
        graphics style;
        const char* sheet;
        int frames, monsterFirst, ghostFirst;
    };
    for (const styleCase& c :
         {styleCase{graphics::c64, "c64", 2, 17, 19}, styleCase{graphics::amiga, "amiga", 4, 20, 24}}) {
        SCOPED_TRACE(c.sheet);
        levelWorld lw;
        game& g = lw.controller();
        g.field().graphicStyle = c.style;
        lw.playLevel(1, R"(
            ...........
            ...........
            ...........
            ...........
            ...........
            ...........
            K.M....G...
            ###########)");
        mapObject* monster = lw.cell(2, 6);
        mapObject* ghost = lw.cell(7, 6);
        // The frame the game clock gives: a one-second cycle of k frames, ghosts 1/(2k) s ahead.
        auto shown = [&](int first, double ahead) {
            // With four frames each lasts 0.25 s and ghosts run 0.125 s ahead. At 0.2 s the
            // monster's phase of 0.2 gives frame 20 + 0, while the ghost's phase of 0.325 gives 24
            // + 1 = 25.
            const double phase = std::fmod(lw.w.time().gameClock() + ahead, 1.0);
            return std::string(c.sheet) + "/" + std::to_string(first + static_cast<int>(phase * c.frames));
        };
        const double ghostAhead = 1.0 / (2 * c.frames);
        std::set<std::string> monsterSeen, ghostSeen;
        for (int frame = 0; frame < 67; ++frame) {  // the clock runs past a whole cycle
            lw.steps(1);
            ASSERT_EQ(imageName(*monster), shown(c.monsterFirst, 0))
                << "at " << lw.w.time().gameClock() << " s";
            ASSERT_EQ(imageName(*ghost), shown(c.ghostFirst, ghostAhead))
                << "at " << lw.w.time().gameClock() << " s";
            monsterSeen.insert(imageName(*monster));
            ghostSeen.insert(imageName(*ghost));
        }
        // The check in the loop would also pass on part of a cycle. The sets show that each frame
        // of the cycle really came up.
        EXPECT_EQ(monsterSeen.size(), static_cast<std::size_t>(c.frames));
        EXPECT_EQ(ghostSeen.size(), static_cast<std::size_t>(c.frames));

        // Calling animateObject directly, without a step, means the grey image has to come from
        // this one call. With position 0, rfind matches only at the start of the name.
        g.field().rewinding = true;
        monster->animateObject();
        EXPECT_EQ(imageName(*monster).rfind(std::string(c.sheet) + "Gray/", 0), 0u) << imageName(*monster);
        g.field().rewinding = false;
    }
}

TEST(enemyKick, burstsAfterTheHopAndTheCharacterWalksInAfterItsPush) {
    // Frames after the kick frame until the burst. She comes before the enemy in the hierarchy
    // (the level is built row by row), so its first dying step runs in the kick frame. Each step
    // adds 1/60 s to its clock and the hop's fall step adds it again: the 16th step finds 0.5 s
    // passed and bursts. The 16-bit look first spends 10 steps on the 0.16 s delay.
    struct styleCase {
        graphics style;
        int burstFrame;
    };
    for (const styleCase& c : {styleCase{graphics::c64, 15}, styleCase{graphics::amiga, 25}}) {
        SCOPED_TRACE(c.burstFrame);
        levelWorld lw;
        game& g = lw.controller();
        g.field().graphicStyle = c.style;
        lw.playLevel(1, R"(
            .........G.
            ...........
            ...........
            ...........
            ...........
            ...........
            ..KM.......
            ###########)");
        rest(lw);
        player* kesta = lw.character(0);
        auto* monster = dynamic_cast<enemyScript*>(lw.cell(3, 6));
        ASSERT_NE(monster, nullptr);
        const vec3 monsterAt = monster->object().position();
        press(lw, 'R');
        EXPECT_EQ(monster->currentAnimation, anim::dying);
        EXPECT_EQ(kesta->currentAnimation, anim::pushing);
        EXPECT_TRUE(lw.fx(game::sfxNum::kick).isPlaying());
        EXPECT_FALSE(g.field().animationsBlockPlayer());  // a bursting enemy holds up nothing

        // The kick frame counts as the first, so frames - 1 is the number of frames after it.
        int frames = 1, burstFrame = 0, walkFrame = 0;
        while ((!burstFrame || !walkFrame) && frames < 120) {
            lw.steps(1);
            ++frames;
            // Monster and ghost both count, which makes 2 at the start. The drop to 1 marks the
            // burst, since the hop itself leaves the count alone.
            if (!burstFrame && g.field().monsterCount == 1) {
                burstFrame = frames - 1;
                EXPECT_FALSE(monster->object().activeSelf());
                EXPECT_TRUE(lw.fx(game::sfxNum::pop).isPlaying());
                EXPECT_EQ(countUnderCanvas<explosionScript>(g), 8);
                // Back down after its hop, a quarter unit the way it was kicked: 15 fall steps at 1 unit/s.
                EXPECT_NEAR(monster->object().position().y, monsterAt.y, 0.1f);
                EXPECT_NEAR(monster->object().position().x - monsterAt.x, 0.25f, 1e-3f);
            }
            if (!walkFrame && kesta->currentAnimation == anim::sliding) walkFrame = frames - 1;
            // Until her walk starts she must stand exactly on her column, however far the enemy's
            // hop has got.
            if (!walkFrame) {
                EXPECT_EQ(kesta->object().position().x, static_cast<float>(lw.column(2)));
            }
        }
        EXPECT_EQ(burstFrame, c.burstFrame);
        // 24 steps of 1/60 s make 0.4 s in both looks. In the c64 look the enemy is gone nine
        // frames earlier, but in the 16-bit look it bursts at frame 25, one frame after she sets
        // off, so a dying enemy must not keep her out of its cell.
        EXPECT_EQ(walkFrame, 24);  // her push counts 1/60 s a frame from the next frame on and ends at 0.4 s
        rest(lw);
        EXPECT_EQ(kesta->getTileX(), lw.column(3));
        // Kesta stands in this column now, yet the cell holds the field's dummyBG and not her.
        EXPECT_EQ(lw.cell(3, 6), static_cast<mapObject*>(g.field().dummyBG));

        // A rewind brings it back with its count.
        monster->rewind(rewindData{lw.column(3), 6, monster, true});
        EXPECT_TRUE(monster->object().activeSelf());
        EXPECT_EQ(g.field().monsterCount, 2);
        EXPECT_EQ(monster->object().position(), monsterAt);
    }
}

TEST(enemyKick, aRewindDuringTheHopLeavesTheCountAloneAndTheEnemyHoldsUpNothing) {
    levelWorld lw;
    game& g = lw.controller();
    lw.playLevel(1, R"(
        .........G.
        ...........
        ...........
        ...........
        ...........
        ...........
        ..KM.......
        ###########)");
    rest(lw);
    auto* monster = dynamic_cast<enemyScript*>(lw.cell(3, 6));
    ASSERT_NE(monster, nullptr);
    const vec3 monsterAt = monster->object().position();
    press(lw, 'R');
    // Five frames fall short of the burst in either look (frame 15 or 25), so the rewind meets the
    // enemy in mid-hop with its count not yet given up. Adding one here, as after a burst, would
    // make the count 3.
    lw.steps(5);
    ASSERT_EQ(monster->currentAnimation, anim::dying);
    ASSERT_EQ(g.field().monsterCount, 2);

    monster->rewind(rewindData{lw.column(3), 6, monster, true});
    EXPECT_EQ(g.field().monsterCount, 2) << "still bursting, it had not given up its count";
    EXPECT_EQ(monster->currentAnimation, anim::idle);
    EXPECT_EQ(monster->object().position(), monsterAt);
    for (const auto& piece : g.field().animatingObjects) EXPECT_NE(piece.get(), monster);
    // Together with the five steps above this goes well past frame 25, the later of the two burst
    // times.
    lw.steps(40);
    EXPECT_EQ(g.field().monsterCount, 2) << "nor does it burst later";
    EXPECT_TRUE(monster->object().activeSelf());
}
