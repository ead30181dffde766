#include <gtest/gtest.h>

#include "kwlevels/levelFixture.h"
#include "kwlevels/levelStats.h"
#include "model/solver.h"

namespace kw::levels {
namespace {

using testing::fixture;

TEST(solver, findsTheShortestSolution) {
    struct solveCase {
        const char* name;
        std::initializer_list<std::string> level;
        const char* moves;
    };
    const solveCase cases[] = {
        // The rock has to fill the pit before Kesta can cross it.
        {"fill the pit with the rock", {"K.O..M", "###.##"}, "RRRRRR"},
        // Down the ladder in its shaft, let go at its foot, then along the floor.
        {"down and let go", {"K..", "H##", "H##", "...", "..M"}, "DDDRR"},
        // Only Wenna can reach the monster.
        {"hand over to the other", {"K#W.M"}, "SRR"},
    };
    for (const solveCase& c : cases) {
        const solveResult r = solve(board::fromLayout(fixture(c.level)));
        ASSERT_TRUE(r.solved) << c.name;
        EXPECT_EQ(r.moves, c.moves) << c.name;
        board b = board::fromLayout(fixture(c.level));
        moveEffects fx;
        EXPECT_TRUE(replayMoves(b, r.moves, fx)) << c.name;
        EXPECT_TRUE(b.won()) << c.name;
    }
}

TEST(solver, reportsAnUnwinnableLevelAfterSearchingEverything) {
    const solveResult r = solve(board::fromLayout(fixture({"K...#M", "###.##"})));
    EXPECT_FALSE(r.solved);
    EXPECT_TRUE(r.exhausted);
    EXPECT_EQ(r.states, 4u);  // Kesta at columns 0, 1, 2 and down in the pit
}

TEST(solver, stopsAtTheStateLimit) {
    solveOptions tight;
    tight.maxStates = 3;
    const solveResult r = solve(board::fromLayout(fixture({"K.O..M", "###.##"})), tight);
    EXPECT_FALSE(r.solved);
    EXPECT_FALSE(r.exhausted);
}

TEST(solver, replayRefusesMovesThatChangeNothing) {
    board b = board::fromLayout(fixture({"K#M"}));
    moveEffects fx;
    std::string problem;
    EXPECT_FALSE(replayMoves(b, "LR", fx, &problem));
    EXPECT_EQ(problem, "move 1 (L) changes nothing");
}

TEST(solver, recognisesAWalkStraightToTheEnemies) {
    EXPECT_TRUE(winsByWalkingStraight(board::fromLayout(fixture({"M..K..%G"}))));
    EXPECT_TRUE(winsByWalkingStraight(board::fromLayout(fixture({"K..%.M"}))));
    // Pushing the rock into the pit on the way is still just pressing right.
    EXPECT_TRUE(winsByWalkingStraight(board::fromLayout(fixture({"K.O..M", "###.##"}))));
    // The monster is only reached down the ladder.
    EXPECT_FALSE(winsByWalkingStraight(board::fromLayout(fixture({"KH.", ".H.", ".HM"}))));
}

TEST(levelStats, namesTheMechanicsASolutionUses) {
    const levelReport r = analyseLevel(fixture({".O.....", "K%....M", "###.###"}));
    ASSERT_TRUE(r.search.solved);
    EXPECT_EQ(r.players, 1);
    EXPECT_EQ(r.enemies, 1);
    EXPECT_GE(r.used.digs, 1);
    EXPECT_EQ(r.used.kicks, 1);
    EXPECT_GE(r.holds, 1);
    EXPECT_NE(mechanicsList(r).find("dig 1"), std::string::npos) << mechanicsList(r);
}

}  // namespace
}  // namespace kw::levels
