/*
 * Plays short levels and checks what the rewind history records, in which order it gives steps
 * back and when it runs out. Moves are made through playWorld and come back through a held fire,
 * startRewinding or direct doRewind calls, one step a call. Records sit in a ring: rewindIndex is
 * the slot the next one goes into, a flag marks the first record of a step, and a stop record ends
 * the history. Undoing everything takes one call more than there are steps, and that call clears
 * rewindAvailable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pieces/enemyScript.h"
#include "rewind/playWorld.h"

using namespace kw;
using playTest::imageName;
using playTest::overAFloor;
using playTest::playWorld;

namespace {

const std::string corridor = overAFloor("...K.......", ".........M.");
const std::string bothCharacters = overAFloor(".K.....W...", ".........M.");

bool grey(const mapObject* piece) {
    return imageName(piece->spriteRenderer).find("Gray/") != std::string::npos;
}

// Steps of harmless records: each names a backdrop in its own cell, whose restore changes nothing.
void addBackdropSteps(game& g, int steps, int recordsPerStep) {
    fieldPiece* backdrop = g.field().cellAt(g.field().levelStartTileX, 0);
    // Passing r == 0 flags the first record of a step: two steps of three records get true, false,
    // false, true, false, false.
    for (int s = 0; s < steps; ++s)
        for (int r = 0; r < recordsPerStep; ++r)
            g.field().addrewindData(g.field().levelStartTileX, 0, backdrop, r == 0);
}

}  // namespace

TEST(rewindHistory, aHeldFireUndoesTheMoveAtHalfASecondAndThenRunsOutByItself) {
    playWorld pw;
    pw.play(2, corridor);
    game& g = pw.g();
    player* kesta = pw.character(0);
    EXPECT_FALSE(g.field().rewindAvailable);

    pw.step(gameButton::right);
    ASSERT_EQ(kesta->getTileX(), pw.lw.column(4));
    ASSERT_TRUE(g.field().rewindAvailable);

    pw.hold(gameButton::fire);
    pw.frame();
    const double pressed = g.firePressedTime();
    double before = 0;
    // The variable before keeps the held time ahead of the latest frame, so the checks below pin
    // the start to one frame: before is still under rewindBeginTime and the current time has
    // reached it. The one-second limit ends the loop if rewinding does not start.
    while (!g.field().rewinding && g.engine().time().gameClock() - pressed < 1) {
        before = g.engine().time().gameClock() - pressed;
        pw.frame();
    }
    ASSERT_TRUE(g.field().rewinding);
    EXPECT_LT(before, game::rewindBeginTime);
    EXPECT_GE(g.engine().time().gameClock() - pressed, game::rewindBeginTime);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(3)) << "the move is undone on the frame rewinding starts";
    EXPECT_TRUE(g.rewindEffect->activeSelf());
    EXPECT_TRUE(grey(pw.lw.cell(0, 4)));

    const double started = g.engine().time().gameClock();
    while (g.field().rewinding && g.engine().time().gameClock() - started < 2) pw.frame();
    // The first step is undone at once; the next attempt comes 0.46 seconds later, meets the stop
    // record and ends the rewind. The tolerance is a frame and a half at 1/60 second.
    EXPECT_NEAR(g.engine().time().gameClock() - started, 0.46, 1.5 / 60);
    EXPECT_FALSE(g.field().rewinding) << "the history ran out while fire is still held";
    EXPECT_FALSE(g.field().rewindAvailable);
    EXPECT_FALSE(g.rewindEffect->activeSelf());
    EXPECT_FALSE(grey(pw.lw.cell(0, 4)));
    pw.frame(10);
    EXPECT_FALSE(g.field().rewinding);
    pw.letGo(gameButton::fire);
    pw.frame();
}

TEST(rewindHistory, continuousStepsComeAtOnceThenAtAnAcceleratingPace) {
    playWorld pw;
    pw.play(2, corridor);
    game& g = pw.g();
    addBackdropSteps(g, 16, 1);
    g.startRewinding();

    std::vector<double> stepTimes;
    const double start = g.engine().time().gameClock();
    int index = g.field().rewindIndex;
    for (int frame = 0; frame < 60 * 4 && g.field().rewinding; ++frame) {
        pw.frame();
        // A step taken back moves rewindIndex, so a change dates it. The attempt that meets the
        // stop record must not add a seventeenth time.
        if (g.field().rewindIndex != index) stepTimes.push_back(g.engine().time().gameClock() - start);
        index = g.field().rewindIndex;
    }
    ASSERT_EQ(stepTimes.size(), 16u);
    double expected = 1.0 / 60;  // the frame rewinding starts on
    float interval = game::startRewindSpeed;
    for (double at : stepTimes) {
        EXPECT_NEAR(at, expected, 1.0 / 60 + 1e-6);
        // The interval shrinks before it is used, so the first gap is startRewindSpeed less one
        // rewindAcceleration, 0.46 seconds. maxRewindSpeed is the shortest interval, hence
        // std::max.
        interval = std::max(interval - game::rewindAcceleration, game::maxRewindSpeed);
        expected += interval;
    }
    EXPECT_NEAR(stepTimes[1] - stepTimes[0], 0.46, 1.0 / 60);
    EXPECT_NEAR(stepTimes[15] - stepTimes[14], 0.12, 1.0 / 60);
}

TEST(rewindHistory, aSwitchIsTakenBackFirstWithoutAStarThenTheMoveBeforeIt) {
    playWorld pw;
    pw.play(2, bothCharacters);
    game& g = pw.g();
    player* kesta = pw.character(0);
    player* wenna = pw.character(1);
    pw.step(gameButton::right);
    pw.press(gameButton::fire);
    pw.frame();
    pw.rest();
    ASSERT_TRUE(wenna->activePlayer);

    g.field().doRewind();
    EXPECT_TRUE(kesta->activePlayer);
    EXPECT_FALSE(wenna->activePlayer);
    EXPECT_FALSE(kesta->star);
    EXPECT_FALSE(g.field().animationsBlockPlayer());
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(2)) << "the switch step leaves the move alone";

    g.field().doRewind();
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(1));
    g.field().doRewind();
    EXPECT_FALSE(g.field().rewindAvailable);
    EXPECT_TRUE(kesta->activePlayer);
}

TEST(rewindHistory, twoSwitchesInARowLeaveNoRecord) {
    playWorld pw;
    pw.play(2, bothCharacters);
    game& g = pw.g();
    for (int i = 0; i < 2; ++i) {
        pw.press(gameButton::fire);
        pw.frame();
        pw.rest();
    }
    EXPECT_TRUE(pw.character(0)->activePlayer);
    EXPECT_TRUE(g.field().rewindAvailable);
    // The second switch cancels the first one's record instead of adding its own. rewindAvailable
    // still reads true with no step left, and turns false when doRewind meets the stop record.
    EXPECT_EQ(g.field().rewindIndex, 1);
    g.field().doRewind();
    EXPECT_FALSE(g.field().rewindAvailable) << "the first step back meets the stop record";
    EXPECT_TRUE(pw.character(0)->activePlayer);
}

TEST(rewindHistory, aKickedEnemyComesBackActiveIdleAndCounted) {
    playWorld pw;
    // The second monster, at column 9, keeps the kick from winning the level: the count drops from
    // 2 to 1 and must return to 2.
    pw.play(2, overAFloor("...KM....M."));
    game& g = pw.g();
    mapObject* monster = pw.lw.cell(4, 3);
    pw.step(gameButton::right);
    ASSERT_FALSE(monster->object().activeSelf());
    ASSERT_EQ(g.field().monsterCount, 1);
    ASSERT_EQ(pw.character(0)->getTileX(), pw.lw.column(4));

    g.field().doRewind();
    EXPECT_TRUE(monster->object().activeSelf());
    EXPECT_EQ(monster->currentAnimation, mapObject::animationTypes::idle);
    EXPECT_EQ(monster->spriteRenderer->tint, white);
    EXPECT_EQ(g.field().monsterCount, 2);
    EXPECT_EQ(pw.lw.cell(4, 3), monster);
    EXPECT_EQ(pw.character(0)->getTileX(), pw.lw.column(3));
    pw.frame(30);
    EXPECT_FALSE(g.levelComplete());
}

TEST(rewindHistory, dugDirtComesBackAndTheJoinsAreRedrawn) {
    playWorld pw(2.0f, game::graphicsStyles::amiga);
    pw.play(2, overAFloor("...K%%%..M."));
    game& g = pw.g();
    mapObject* dug = pw.lw.cell(4, 3);
    mapObject* beside = pw.lw.cell(5, 3);
    const std::string joined = imageName(beside->spriteRenderer);
    pw.step(gameButton::right);
    ASSERT_FALSE(dug->object().activeSelf());
    ASSERT_NE(imageName(beside->spriteRenderer), joined);

    g.field().doRewind();
    EXPECT_TRUE(dug->object().activeSelf());
    EXPECT_EQ(pw.lw.cell(4, 3), dug);
    // rewindLevel is the recorded copy of the grid, so the undo must restore the piece there as
    // well as in the live cell.
    EXPECT_EQ(g.field().rewindLevel[3][pw.lw.column(4)], dug);
    EXPECT_EQ(imageName(beside->spriteRenderer), joined);
}

TEST(rewindHistory, aPushedRockReturnsAndTheCellItEnteredGetsItsPieceBack) {
    playWorld pw;
    pw.play(2, overAFloor("...KO....M."));
    game& g = pw.g();
    mapObject* rock = pw.lw.cell(4, 3);
    mapObject* entered = pw.lw.cell(5, 3);
    pw.step(gameButton::right);
    ASSERT_EQ(pw.lw.cell(5, 3), rock);

    g.field().doRewind();
    EXPECT_EQ(pw.lw.cell(4, 3), rock);
    EXPECT_EQ(pw.lw.cell(5, 3), entered);
    // A piece stores its own tile position apart from the grid, so both have to go back to column
    // 4.
    EXPECT_EQ(rock->getTileX(), pw.lw.column(4));
    EXPECT_EQ(rock->getTileY(), 3);
}

TEST(rewindHistory, aFullRingStopsAtTheOldestWholeStep) {
    // The ring keeps the newest 1023 records; the oldest step that lost its first record is gone.
    const struct {
        int steps, recordsPerStep, wholeSteps;
    } cases[] = {
        {1023, 1, 1023},                               // exactly full
        {1024, 1, 1023},                               // one over: the oldest step is overwritten
        {1200, 1, 1023}, {600, 2, 511},                // 1023 records: 511 steps and half of the one before
        {600, 3, 341},   {600, 7, 146}, {1, 1023, 1},  // one step as large as the ring
        {1, 1024, 0},                                  // one step larger than the ring
    };
    // With 600 steps of 7 records, 4200 are written and 1023 kept: 146 whole steps use 1022, and
    // the one left over belongs to a step whose first record is overwritten, so that step cannot
    // be undone.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps of " + std::to_string(c.recordsPerStep));
        playWorld pw;
        pw.play(2, corridor);
        game& g = pw.g();
        addBackdropSteps(g, c.steps, c.recordsPerStep);
        int steps = 0;
        while (g.field().rewindAvailable && steps < 2000) {
            g.field().doRewind();
            ++steps;
        }
        EXPECT_EQ(steps - 1, c.wholeSteps) << "whole steps, then the stop record";
    }
}

TEST(rewindHistory, aNewMoveAfterRewindingDiscardsTheStepsTakenBack) {
    playWorld pw;
    pw.play(2, corridor);
    game& g = pw.g();
    player* kesta = pw.character(0);
    pw.step(gameButton::right);
    pw.step(gameButton::right);
    g.field().doRewind();
    ASSERT_EQ(kesta->getTileX(), pw.lw.column(4));
    // History holds the move from 3 to 4; this one, from 4 to 3, takes the place of the undone
    // move from 4 to 5. Column 5 must not turn up again below.
    pw.step(gameButton::left);
    ASSERT_EQ(kesta->getTileX(), pw.lw.column(3));

    g.field().doRewind();
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(4));
    g.field().doRewind();
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(3));
    g.field().doRewind();
    EXPECT_FALSE(g.field().rewindAvailable);
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(3));
}

TEST(rewindHistory, aWalkAndTheFallAfterItAreOneRecordMadeAfterLanding) {
    playWorld pw;
    pw.play(2, R"(
        ...........
        ...K.......
        ...#.......
        ...........
        ###########
        ...........
        ...........
        .........M.)");
    game& g = pw.g();
    player* kesta = pw.character(0);
    const int index = g.field().rewindIndex;
    pw.press(gameButton::right);
    bool sawFall = false;
    for (int i = 0; i < 120 && pw.busy(); ++i) {
        if (kesta->currentAnimation == mapObject::animationTypes::falling) {
            sawFall = true;
            // Asks for a record in the middle of the fall, to show that storeRewind itself refuses
            // while the character is in the air.
            g.field().storeRewind(true);
            EXPECT_EQ(g.field().rewindIndex, index) << "no record while the character falls";
        }
        pw.frame();
    }
    // The frame loop records the move on the first frame after its last animation, so one more
    // frame is needed before the index is read.
    pw.frame();
    ASSERT_TRUE(sawFall);
    ASSERT_EQ(kesta->getTileY(), 3);
    EXPECT_EQ(g.field().rewindIndex, index + 1);
    // The new record fills the slot the index named before the move. It holds column 3, row 1,
    // where the walk began, so one doRewind undoes both the step to column 4 and the drop to row
    // 3.
    const rewindData& record = g.field().rewindBuffer[static_cast<std::size_t>(index)];
    EXPECT_EQ(record.pObject, kesta);
    EXPECT_EQ(record.xPos, pw.lw.column(3));
    EXPECT_EQ(record.yPos, 1);
    g.field().doRewind();
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(3));
    EXPECT_EQ(kesta->getTileY(), 1);
}
