/*
 * Builds small levels from text maps and checks two things: how the pieces of one column fall, and
 * when the next move or a change of character may happen. Each gravity test lets the entrance
 * finish, calls checkColumnDrop once for each column it examines, and then looks at the field and
 * the sprites separately, because the field holds the outcome at once while the sprites need steps
 * to reach it. The turnOrder tests fill animatingObjects by hand or call swapPlayer directly, and
 * then read the blocking state or the rewind buffer.
 */
#include <gtest/gtest.h>

#include "characters/player.h"
#include "levelplay/levelWorld.h"
#include "platform/audio/soundSource.h"

using namespace kw;
using levelTest::levelWorld;
using anim = mapObject::animationTypes;
using tileTypes = game::tileTypes;

namespace {

// Steps until the piece rests again; the number of frames it moved.
int framesUntilIdle(levelWorld& lw, const mapObject& piece) {
    int frames = 0;
    // The cap of 600 frames, ten seconds at 60 frames a second, stops a piece that stays in motion
    // from hanging the run; the position checks after the call then have to notice it. A piece
    // that is already idle gives 0.
    while (piece.currentAnimation != anim::idle && frames < 600) {
        lw.steps(1);
        ++frames;
    }
    return frames;
}

// Row 0 lies at y 0 and y shrinks downwards, so a piece resting in row 3 is at -3.
float worldY(const mapObject& piece) { return piece.object().position().y; }

}  // namespace

TEST(gravity, rockOverTwoEmptyCellsFallsTwoRowsAtOnce) {
    levelWorld lw;
    lw.playLevel(1, R"(
        ...........
        ...O.......
        ...........
        ...........
        ...#.......
        ...........
        ...........
        K........G.)");
    lw.settle();  // Kesta's entrance
    game& g = lw.controller();
    mapObject* rock = lw.cell(3, 1);
    // The wall in row 4 leaves rows 2 and 3 free, so the rock in row 1 ends in row 3. lw.cell
    // takes map columns, but the field's own calls need lw.column to allow for the border on the
    // left.
    g.field().checkColumnDrop(lw.column(3));

    // The play field changes at once; only the sprite travels.
    EXPECT_EQ(lw.cell(3, 3), rock);
    EXPECT_EQ(lw.cell(3, 1)->tileType, tileTypes::blank);
    EXPECT_EQ(rock->currentAnimation, anim::falling);
    EXPECT_EQ(rock->animationDelay, 0);
    EXPECT_EQ(rock->animationEndPos.y, -3);
    ASSERT_EQ(g.field().animatingObjects.size(), 1u);
    EXPECT_TRUE(g.field().animationsBlockPlayer());

    lw.steps(1);
    EXPECT_LT(worldY(*rock), -1);  // no delay: it moves on the first frame
    framesUntilIdle(lw, *rock);
    // Compared without tolerance, so the landing has to put the sprite exactly on its end position
    // and not wherever the last frame's movement happened to stop.
    EXPECT_EQ(rock->object().position(), (vec3{static_cast<float>(lw.column(3)), -3, 0}));
    EXPECT_TRUE(g.field().animatingObjects.empty());
    EXPECT_FALSE(lw.fx(game::sfxNum::walk1).isPlaying());  // a rock lands without the step sound
}

TEST(gravity, oneRowFallLandsOnTheSeventeenthFrameExactlyOnItsRow) {
    levelWorld lw;
    lw.playLevel(1, R"(
        ...........
        ...........
        .....M.....
        ...........
        .....#.....
        ...........
        ...........
        K........G.)");
    lw.settle();  // Kesta's entrance
    mapObject* monster = lw.cell(5, 2);
    lw.field().checkColumnDrop(lw.column(5));
    // The fall goes from y -2 to -3. After 16 frames the monster is still short of -3, so
    // truncation keeps it in row 2; frame 17 completes the row, sets y to exactly -3 and turns the
    // tile to 3.
    lw.steps(16);
    EXPECT_EQ(monster->currentAnimation, anim::falling);
    EXPECT_GT(worldY(*monster), -3);
    EXPECT_EQ(monster->getTileY(), 2);  // the tile follows the truncated position
    lw.steps(1);
    EXPECT_EQ(monster->currentAnimation, anim::idle);
    EXPECT_EQ(worldY(*monster), -3);
    EXPECT_EQ(monster->getTileY(), 3);
    EXPECT_TRUE(lw.fx(game::sfxNum::walk1).isPlaying());  // anything but a rock lands with a step
}

TEST(gravity, stackedRocksStartApartAndLandOnEachOther) {
    levelWorld lw;
    lw.playLevel(1, R"(
        ...O.......
        ...O.......
        ...........
        ...#.......
        ...........
        ...........
        ...........
        K........G.)");
    lw.settle();  // Kesta's entrance
    mapObject* upper = lw.cell(3, 0);
    mapObject* lower = lw.cell(3, 1);
    // The wall is in row 3, so the lower rock goes from row 1 to 2 and the upper from row 0 to 1.
    // The pass gives the lower one no delay and the one above it 0.05 s, which opens a gap between
    // the sprites.
    lw.field().checkColumnDrop(lw.column(3));
    EXPECT_EQ(lower->animationDelay, 0);
    EXPECT_FLOAT_EQ(upper->animationDelay, 0.05f);
    EXPECT_EQ(lw.cell(3, 2), lower);
    EXPECT_EQ(lw.cell(3, 1), upper);
    EXPECT_EQ(lw.cell(3, 0)->tileType, tileTypes::blank);

    lw.steps(3);
    EXPECT_EQ(worldY(*upper), 0);  // still waiting out its delay: 3 frames are exactly 0.05 s
    EXPECT_LT(worldY(*lower), -1);
    lw.steps(1);
    EXPECT_LT(worldY(*upper), 0);
    // Waiting for the upper rock covers both, since each falls one row and the upper one starts
    // later.
    framesUntilIdle(lw, *upper);
    EXPECT_EQ(worldY(*lower), -2);
    EXPECT_EQ(worldY(*upper), -1);
}

TEST(gravity, fallingCharacterCarriesWhatRestsOnIt) {
    levelWorld lw;
    lw.playLevel(1, R"(
        ...O.......
        ...K.......
        ...........
        ...........
        ...#.......
        ...........
        ...........
        .........G.)");
    lw.settle();  // the entrance
    game& g = lw.controller();
    player* kesta = lw.character(0);
    mapObject* rock = lw.cell(3, 0);
    // The character counts as support although the field does not store it: it drops from row 1 to
    // row 3 above the wall in row 4, and the rock has to stop at row 2 instead of taking the blank
    // cell in row 3.
    g.field().checkColumnDrop(lw.column(3));

    EXPECT_EQ(kesta->currentAnimation, anim::falling);
    EXPECT_EQ(kesta->animationDelay, 0);
    EXPECT_EQ(kesta->animationEndPos.y, -3);
    EXPECT_FALSE(kesta->hasTempPosition());  // the pass clears its temporary position
    EXPECT_EQ(kesta->getTileY(), 1);
    EXPECT_FLOAT_EQ(rock->animationDelay, 0.05f);
    EXPECT_EQ(lw.cell(3, 2), rock);                        // it comes to rest on the character's destination
    EXPECT_EQ(lw.cell(3, 3)->tileType, tileTypes::blank);  // characters stay out of the field

    framesUntilIdle(lw, *rock);
    EXPECT_EQ(worldY(*kesta), -3);
    EXPECT_EQ(worldY(*rock), -2);
    EXPECT_EQ(g.field().tileContainsPlayer(lw.column(3), 3), kesta);
    EXPECT_FALSE(g.field().animationsBlockPlayer());
}

// Column 3 has free cells under G, H, % and the wall, yet all four stay. In column 5 the M rests
// on a G that itself hangs over empty cells, and in column 7 the rock rests on such an H.
TEST(gravity, nothingFallsWhereNothingCan) {
    levelWorld lw;
    lw.playLevel(1, R"(
        ...G.......
        ...........
        ...H.M.....
        .....G.O...
        ...%...H...
        ...........
        ...#.......
        K..........)");
    lw.settle();  // Kesta's entrance
    game& g = lw.controller();
    // A copy, not a reference, so the comparison below sets the cells from before the passes
    // against those after them.
    const auto before = g.field().currentLevel();
    for (int column : {3, 5, 7}) g.field().checkColumnDrop(lw.column(column));
    EXPECT_TRUE(g.field().animatingObjects.empty());
    EXPECT_EQ(g.field().currentLevel(), before);
}

TEST(turnOrder, onlyPiecesThatAreNotBurstingHoldUpTheNextMove) {
    levelWorld lw;
    lw.playLevel(1, R"(
        ...........
        ...........
        ..M.....G..
        ...........
        ...........
        ...........
        ...........
        K..........)");
    lw.settle();  // Kesta's entrance
    game& g = lw.controller();
    mapObject* monster = lw.cell(2, 2);
    mapObject* ghost = lw.cell(8, 2);
    EXPECT_FALSE(g.field().animationsBlockPlayer());
    monster->currentAnimation = anim::dying;
    // Entered by hand, because only the list and the piece's animation state matter here, not how
    // the piece came to move.
    g.field().animatingObjects.emplace_back(monster);
    EXPECT_FALSE(g.field().animationsBlockPlayer());
    ghost->currentAnimation = anim::sliding;
    g.field().animatingObjects.emplace_back(ghost);
    EXPECT_TRUE(g.field().animationsBlockPlayer());
    ghost->object().destroy();  // a destroyed piece counts as none
    lw.steps(1);
    EXPECT_FALSE(g.field().animationsBlockPlayer());
}

TEST(turnOrder, switchingTwiceLeavesNoTraceAndOneCharacterNeverSwitches) {
    levelWorld lw;
    lw.playLevel(1, R"(
        ...........
        .K.......W.
        ###########
        ...........
        ...........
        ...........
        ...........
        .........G.)");
    game& g = lw.controller();
    player* kesta = lw.character(0);
    player* wenna = lw.character(1);
    EXPECT_EQ(g.getActivePlayer(true), kesta);
    EXPECT_EQ(g.getActivePlayer(false), wenna);

    // The switch marker goes into slot 1 and moves rewindIndex from 1 to 2, which is what makes a
    // rewind available.
    g.field().swapPlayer(false);
    EXPECT_EQ(g.getActivePlayer(true), wenna);
    EXPECT_FALSE(kesta->activePlayer);
    EXPECT_EQ(g.field().rewindIndex, 2);
    EXPECT_EQ(g.field().rewindBuffer[1].yPos, -1);  // the switch marker
    EXPECT_TRUE(g.field().rewindAvailable);

    // Switching straight back takes the marker out again instead of adding a second one, so the
    // index returns to 1 and a pointless pair of switches costs no rewind steps.
    g.field().swapPlayer(false);
    EXPECT_EQ(g.getActivePlayer(true), kesta);
    EXPECT_EQ(g.field().rewindIndex, 1);
    EXPECT_EQ(g.field().rewindBuffer[1].xPos, -1);  // the marker gave way to the stop record

    g.field().swapPlayer(true);  // a rewind undoing a switch records nothing
    EXPECT_EQ(g.getActivePlayer(true), wenna);
    EXPECT_EQ(g.field().rewindIndex, 1);

    levelWorld single;
    single.playLevel(1, R"(
        ...........
        .K.........
        ###########
        ...........
        ...........
        ...........
        ...........
        .........G.)");
    // With nobody to switch to, the call must leave the buffer alone too; a marker here would
    // offer a rewind that changes nothing.
    single.field().swapPlayer(false);
    EXPECT_TRUE(single.character(0)->activePlayer);
    EXPECT_EQ(single.field().rewindIndex, 1);
    EXPECT_FALSE(single.field().rewindAvailable);
}
