#include <gtest/gtest.h>

#include "kwlevels/generator.h"
#include "kwlevels/levelFixture.h"
#include "kwlevels/levelTrim.h"

namespace kw::levels {
namespace {

using testing::fixture;

// Down the ladder, push the lower rock into the pit, cross it to the monster; the top rock is clutter.
const levelLayout pitLevel = fixture({"KH..O..", "#H#####", ".H.O..M", "####.##"});

TEST(levelTrim, dropsOnlyThePiecesThePuzzleDoesNotNeed) {
    const trimResult t = trimLevel(pitLevel, {}, 100'000);
    ASSERT_TRUE(acceptable(t.report, 1));
    EXPECT_EQ(t.level.at(4, 0), cellCode::blank);
    EXPECT_EQ(t.level.at(3, 2), cellCode::rock);
    EXPECT_EQ(t.level.at(6, 2), cellCode::monster);
    EXPECT_EQ(t.removed, (std::vector<std::pair<int, int>>{{4, 0}}));
    EXPECT_EQ(t.report.search.moves, analyseLevel(pitLevel).search.moves);
}

TEST(generator, aSeedGivesTheSameLevelAndKeepsTheDrawnWalls) {
    generateOptions o;
    o.seed = 7;
    o.target = 12;
    o.steps = 40;
    o.start = pitLevel;
    o.keepStructure = true;
    int bests = 0;
    o.onBest = [&bests](int, const generated&) { ++bests; };
    const auto a = generateLevel(o);
    const auto b = generateLevel(o);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->level, b->level);
    EXPECT_TRUE(acceptable(a->report, 1));
    EXPECT_GE(bests, 2);  // the sketch itself, then whatever improved on it (both runs)
    for (int i = 0; i < levelCells; ++i) {
        const bool drawn = pitLevel.cells[i] == cellCode::wall || pitLevel.cells[i] == cellCode::ladder;
        if (drawn) {
            EXPECT_EQ(a->level.cells[i], pitLevel.cells[i]) << "cell " << i;
        }
    }
}

}  // namespace
}  // namespace kw::levels
