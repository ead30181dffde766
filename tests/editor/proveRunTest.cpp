/*
 * Checks that a proof cut into slices ends as one whole search would, and that its outcomes stay
 * apart. Each run is stepped with a small budget until it no longer reports running; then its
 * moves, par, progress and text are read.
 */
#include <gtest/gtest.h>

#include "editor/proveRun.h"
#include "kwlevels/levelFixture.h"
#include "model/solver.h"

namespace kw {
namespace {

using levels::testing::fixture;

// Counts only the steps that left the search running, so a run that ends on its first step gives
// 0.
proveRun::outcome runToEnd(proveRun& run, std::uint64_t slice, int& slices) {
    slices = 0;
    while (run.step(slice) == proveRun::outcome::running) ++slices;
    return run.state();
}

TEST(proveRun, inSlicesFindsWhatOneSearchFinds) {
    const levels::levelLayout layout = fixture({"W#K.O..M", "H####.##", "H.M"});
    const levels::solveResult whole = levels::solve(levels::board::fromLayout(layout));
    ASSERT_TRUE(whole.solved);
    proveRun run(layout);
    int slices = 0;
    EXPECT_EQ(runToEnd(run, 1, slices), proveRun::outcome::proven);
    EXPECT_GT(slices, 1);
    EXPECT_EQ(run.moves(), whole.moves);
    EXPECT_EQ(run.par(), static_cast<int>(whole.moves.size()));
    EXPECT_EQ(outcomeText(run), "PROVEN: PAR " + std::to_string(whole.moves.size()));
    EXPECT_EQ(run.progress(), 1.0f);
}

TEST(proveRun, tellsNoSolutionFromTheLimit) {
    proveRun sealed(fixture({"K...#M", "###.##"}));
    int slices = 0;
    EXPECT_EQ(runToEnd(sealed, 2, slices), proveRun::outcome::noSolution);
    EXPECT_EQ(outcomeText(sealed), "NO SOLUTION");

    // Room to wander, and a monster behind walls: the search stops at its limit.
    proveRun big(fixture({"K.....H...", "%%%%%%H%%%", "......H..#", "%%%%%%H%#M"}), 50);
    // One step of 10 under a limit of 50 leaves the search under way, so progress must lie
    // strictly between 0 and 1.
    EXPECT_EQ(big.step(10), proveRun::outcome::running);
    EXPECT_GT(big.progress(), 0.0f);
    EXPECT_LT(big.progress(), 1.0f);
    EXPECT_EQ(runToEnd(big, 10, slices), proveRun::outcome::limitReached);
    EXPECT_EQ(outcomeText(big), "TOO BIG TO PROVE");
    EXPECT_EQ(big.par(), 0);
}

}  // namespace
}  // namespace kw
