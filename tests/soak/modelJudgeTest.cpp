// The soak's oracle on its own: the game's field converts to the move model's state exactly, and
// the judge follows moves and rewinds and speaks up when the field and the ring disagree.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "characters/moveSteps.h"
#include "levelplay/levelWorld.h"
#include "soak/modelJudge.h"
#include "soak/modelState.h"

using namespace kw;
using namespace kw::levelTest;

namespace {

std::string text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

// Steps `frames` frames, judging after each; the first problem, or empty.
std::string judgedSteps(levelWorld& lw, soak::modelJudge& judge, int frames, bool rewindAsked = false) {
    for (int i = 0; i < frames; ++i) {
        lw.steps(1);
        if (std::string problem = judge.afterFrame(lw.controller(), rewindAsked); !problem.empty())
            return problem;
    }
    return {};
}

std::string judgedMove(levelWorld& lw, soak::modelJudge& judge, char letter) {
    press(lw, letter);
    return judgedSteps(lw, judge, rest(lw) + 2);
}

// Plays `level` up to its first idle moment and starts judging it there.
std::string startJudged(levelWorld& lw, soak::modelJudge& judge, const char* level) {
    lw.playLevel(1, level);
    lw.settle();
    rest(lw);
    return judge.start(lw.controller(), text(levelBytes(level)));
}

constexpr const char* twoSisters = R"(
    ...........
    ...........
    ...........
    ......M....
    .....H#####
    .....H.....
    .K%O.H...W.
    ####.######)";

}  // namespace

TEST(modelJudge, everyShippedLevelBuildsAsTheModelReadsItsFile) {
    for (int n = 1; n <= 100; ++n) {
        char path[64];
        std::snprintf(path, sizeof path, "%s/Levels/lv_%03d", KW_SOURCE_DIR, n);
        const std::string bytes = levels::readWholeFile(path);
        levelWorld lw;
        lw.putLevel(n, {bytes.begin(), bytes.end()});
        lw.startLevel(n);
        lw.steps(4);
        soak::modelJudge judge;
        EXPECT_EQ(judge.start(lw.controller(), bytes), "") << "level " << n;
        EXPECT_EQ(judge.counts().levelsJudged, 1) << "level " << n;
    }
}

TEST(modelJudge, followsMovesAndRewindsAndCatchesAFieldThatLeavesTheModel) {
    levelWorld lw;
    soak::modelJudge judge;
    ASSERT_EQ(startJudged(lw, judge, twoSisters), "");
    for (char letter : std::string("RRL")) ASSERT_EQ(judgedMove(lw, judge, letter), "") << letter;
    EXPECT_EQ(judge.counts().stepsFollowed, 3);

    // A single rewind step, as the pause menu takes one.
    game& g = lw.controller();
    g.field().doRewind();
    EXPECT_EQ(judge.afterFrame(g, true), "");
    EXPECT_EQ(judge.counts().rewindChecks, 1);
    // The same without any rewind input is a fault of the game.
    g.field().doRewind();
    EXPECT_NE(judge.afterFrame(g, false).find("no rewind asked"), std::string::npos);

    // A field changed behind the ring's back: the rock goes where no move put it.
    soak::modelJudge fresh;
    levelWorld other;
    ASSERT_EQ(startJudged(other, fresh, twoSisters), "");
    game& h = other.controller();
    const int y = h.field().levelStartTileY + 6, rock = other.column(3), blank = other.column(4);
    playField& f = h.field();
    fieldPiece* rockPiece = f.cellAt(rock, y);
    f.setCell(rock, y, f.cellAt(blank, y));
    f.setCell(blank, y, rockPiece);
    std::swap(f.rewindLevel[y][rock], f.rewindLevel[y][blank]);
    EXPECT_NE(judgedSteps(other, fresh, 1).find("not the model's state"), std::string::npos);
}

// One move, one step: the sister standing on the other falls when the one below walks away.
TEST(modelJudge, aFallOffTheOtherSisterIsPartOfTheMoveThatCausedIt) {
    constexpr const char* stack = R"(
    ...........
    ...........
    ...........
    ......M....
    ...........
    ....W......
    ....K......
    ###########)";
    levelWorld lw;
    soak::modelJudge judge;
    ASSERT_EQ(startJudged(lw, judge, stack), "");
    lw.field().swapPlayer(false);
    EXPECT_EQ(judgedSteps(lw, judge, 3), "");
    EXPECT_EQ(judgedMove(lw, judge, 'R'), "");
    EXPECT_EQ(judge.counts().stepsFollowed, 2);
    lw.field().doRewind();
    EXPECT_EQ(judge.afterFrame(lw.controller(), true), "");
}
