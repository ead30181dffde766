/*
 * Checks how the difficulty of levels is judged from the number of states a search visits, and
 * whether a wrong move can make a level unwinnable. State counts go in as a list indexed by level
 * number, difficultyCurve splits them into chapters, and curveProblems puts a chapter's failings
 * into words. The dead-end tests first solve a small board with analyseLevel, then pass its
 * winning moves to findDeadEnd, which looks one move off that path.
 */
#include <gtest/gtest.h>

#include "kwlevels/difficultyCurve.h"
#include "kwlevels/levelStats.h"
#include "levelFixture.h"

namespace kw::levels {
namespace {

using testing::fixture;

TEST(difficultyCurve, ranksTiesByTheirMeanRank) {
    EXPECT_DOUBLE_EQ(spearman({1, 2, 3, 4}, {5, 60, 70, 800}), 1.0);
    EXPECT_DOUBLE_EQ(spearman({1, 2, 3, 4}, {9, 7, 3, 1}), -1.0);
    // Ranks 1, 2.5, 2.5, 4 against 1, 2, 3, 4.
    EXPECT_NEAR(spearman({1, 2, 3, 4}, {10, 20, 20, 30}), 0.9487, 1e-4);
    // A list of equal values, or a single value, has no order to compare, so the result is zero
    // rather than a division by zero.
    EXPECT_EQ(spearman({1, 2, 3}, {5, 5, 5}), 0.0);
    EXPECT_EQ(spearman({1}, {5}), 0.0);
}

// Chapter six holds levels 61 to 70: `steps` are its states, level by level.
chapterCurve chapterSix(const std::vector<std::uint64_t>& steps) {
    // The index is the level number itself, so 101 slots reach up to level 100. Levels left at
    // zero count as not measured.
    std::vector<std::uint64_t> states(101, 0);
    for (std::size_t i = 0; i < steps.size(); ++i) states[61 + i] = steps[i];
    return difficultyCurve(states)[5];
}

TEST(difficultyCurve, judgesLargeChaptersByOrderAndSteps) {
    struct limitCase {
        const char* name;
        std::vector<std::uint64_t> states;
        std::vector<std::string> problems;
    };
    // Both limits are inclusive. Inside the chapter 1000 / 200 = 5 passes and 1300 / 200 = 6.5
    // fails; for the last level 9000 / 900 = 10 passes and 9100 / 900, about 10.1, fails.
    const limitCase cases[] = {
        {"a steady climb", {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}, {}},
        {"five times is still a step", {100, 200, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700}, {}},
        {"a cliff in the middle",
         {100, 200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000},
         {"level 63 searches 6.5 times the states of level 62 (at most 5)"}},
        {"a finale may be steeper", {100, 200, 300, 400, 500, 600, 700, 800, 900, 9000}, {}},
        {"but not without bound",
         {100, 200, 300, 400, 500, 600, 700, 800, 900, 9100},
         {"level 70 searches 10.1 times the states of level 69 (at most 10)"}},
        // Ranks 5 4 3 2 1 6 7 8 9 10: 1 - 6 x 40 / 990.
        {"out of order",
         {1000, 900, 800, 700, 600, 1100, 1200, 1300, 1400, 1500},
         {"rank correlation of states with level number 0.76, below 0.8"}},
    };
    for (const limitCase& c : cases) {
        const chapterCurve curve = chapterSix(c.states);
        EXPECT_TRUE(curve.checked) << c.name;
        EXPECT_EQ(curveProblems(curve), c.problems) << c.name;
        EXPECT_EQ(curve.passes(), c.problems.empty()) << c.name;
    }
}

TEST(difficultyCurve, listsEveryNewHardestLevelAndLeavesSmallChaptersUnjudged) {
    std::vector<std::uint64_t> states(101, 0);
    for (int n = 21; n <= 25; ++n) states[n] = 100;
    states[22] = 700;  // seven times level 21
    states[24] = 1400;
    const chapterCurve two = difficultyCurve(states)[1];
    // An unchecked chapter passes whatever its steps are, even with a sevenfold one that would be
    // too steep in a large chapter.
    EXPECT_FALSE(two.checked);
    EXPECT_TRUE(two.passes());
    ASSERT_EQ(two.spikes.size(), 2u);
    EXPECT_EQ(two.spikes[0].level, 22);
    EXPECT_EQ(two.spikes[0].hardestBefore, 21);
    EXPECT_DOUBLE_EQ(two.spikes[0].ratio, 7.0);
    EXPECT_EQ(two.spikes[1].level, 24);
    // Level 24 is measured against the hardest level so far, 22, giving 1400 / 700 = 2. Against
    // its neighbour 23 it would be 14.
    EXPECT_EQ(two.spikes[1].hardestBefore, 22);
    EXPECT_FALSE(two.spikes[0].tooSteep);
    EXPECT_DOUBLE_EQ(steepestStep(two), 7.0);
    // Chapters with no measured level are left out of the count.
    EXPECT_EQ(difficultyCurve(states)[0].levels, 0);
}

TEST(deadEnd, isAStateWithoutAWinOneMoveOffTheSolution) {
    // Stepping right drops Kesta into the pit for good.
    const levelLayout pit = fixture({"M.K.", "###."});
    const levelReport r = analyseLevel(pit);
    ASSERT_TRUE(r.search.solved);
    const deadEnd d = findDeadEnd(board::fromLayout(pit), r.search.moves);
    EXPECT_TRUE(d.decided);
    EXPECT_TRUE(d.found);
    // Step 0 means that the losing move is made from the starting position, in place of the first
    // winning move.
    EXPECT_EQ(d.step, 0);
    EXPECT_EQ(d.letter, 'R');

    // Two steps right to reach the pit: the first is undone by stepping back, so nothing one move off
    // the way to the monster is lost yet.
    const levelLayout farPit = fixture({"M.K..", "####."});
    const levelReport f = analyseLevel(farPit);
    const deadEnd none = findDeadEnd(board::fromLayout(farPit), f.search.moves);
    EXPECT_TRUE(none.decided);
    EXPECT_FALSE(none.found);
}

TEST(deadEnd, staysOpenWhenTheStateLimitCutsTheSearchShort) {
    const levelLayout farPit = fixture({"M.K..", "####."});
    const levelReport f = analyseLevel(farPit);
    // Two states are too few to settle the question, so the answer stays undecided instead of
    // claiming that there is no dead end.
    EXPECT_FALSE(findDeadEnd(board::fromLayout(farPit), f.search.moves, 2).decided);
}

}  // namespace
}  // namespace kw::levels
