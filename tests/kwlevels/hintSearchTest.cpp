#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "model/hintSearch.h"
#include "model/parTable.h"
#include "model/solver.h"

namespace kw::levels {
namespace {

board shippedStart(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "/Levels/lv_%03d", level);
    return board::fromLayout(parseLevelBytes(readWholeFile(std::string(KW_SOURCE_DIR) + name)));
}

// A player who does what the hint says, rewinding when told to; history is newest first.
struct hintFollower {
    board start;
    std::string_view path;
    board now;
    std::vector<board> history;
    int moves = 0;
    double slowestMs = 0;

    hint ask() {
        const auto t0 = std::chrono::steady_clock::now();
        const hint h = findHint(now, start, path, history);
        slowestMs = std::max(
            slowestMs,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        return h;
    }
    bool play(move m) {
        board next = now;
        moveEffects fx;
        if (!applyMove(next, m, fx)) return false;
        history.insert(history.begin(), now);
        now = next;
        ++moves;
        return true;
    }
    void rewind(int steps) {
        now = history[static_cast<std::size_t>(steps - 1)];
        history.erase(history.begin(), history.begin() + steps);
        moves -= steps;
    }
    // Follows hints until the level is won; false if a hint is not one a player could take.
    bool followToWin(int limit) {
        for (int i = 0; i < limit && !now.won(); ++i) {
            const hint h = ask();
            if (h.what == hint::kind::move) {
                if (!play(h.next)) return false;
            } else if (h.what != hint::kind::none && h.rewindSteps > 0 &&
                       h.rewindSteps <= static_cast<int>(history.size())) {
                rewind(h.rewindSteps);
            } else {
                return false;
            }
        }
        return now.won();
    }
};

TEST(HintSearch, FromTheStartHintsWinEveryLevelInPar) {
    for (int level = 1; level <= parTableLevels; ++level) {
        hintFollower f{shippedStart(level), knownSolution(level), shippedStart(level), {}};
        ASSERT_TRUE(f.followToWin(1000)) << "level " << level;
        EXPECT_EQ(f.moves, parOf(level)) << "level " << level;
    }
}

// Random play first, then hints alone: every level is won, and every proven dead end names a
// rewind that lands on a position a full search can still win from. (Within the budget that is
// not always the nearest such position: past it the hint falls back to the known path.)
TEST(HintSearch, FromRandomPositionsHintsWinAndDeadEndsRewindToAWinnablePosition) {
    std::mt19937 random(19);
    double slowestMs = 0;
    int deadEnds = 0;
    for (int level = 1; level <= parTableLevels; ++level)
        for (int trial = 0; trial < 5; ++trial) {
            const board start = shippedStart(level);
            hintFollower f{start, knownSolution(level), start, {}};
            const int randomMoves = static_cast<int>(random() % 25);
            for (int i = 0; i < randomMoves && !f.now.won(); ++i)
                f.play(static_cast<move>(random() % moveCount));
            if (f.now.won()) continue;
            const hint first = f.ask();
            if (first.what == hint::kind::noWayOut && first.proven) {
                ++deadEnds;
                ASSERT_GT(first.rewindSteps, 0) << "level " << level;
                const board& back = f.history[static_cast<std::size_t>(first.rewindSteps - 1)];
                EXPECT_TRUE(solve(back).solved) << "level " << level << ": the rewind lands in a dead end";
            }
            ASSERT_TRUE(f.followToWin(2000))
                << "level " << level << " after " << randomMoves << " random moves";
            slowestMs = std::max(slowestMs, f.slowestMs);
        }
    EXPECT_GT(deadEnds, 0) << "no random play ran into a proven dead end: the case goes untested";
    std::printf("slowest hint: %.1f ms, proven dead ends: %d\n", slowestMs, deadEnds);
}

TEST(HintSearch, WonLevelGetsNoHint) {
    const board start = shippedStart(1);
    board won = start;
    moveEffects fx;
    for (char c : knownSolution(1)) {
        move m;
        moveFromLetter(c, m);
        applyMove(won, m, fx);
    }
    ASSERT_TRUE(won.won());
    EXPECT_EQ(hintText(findHint(won, start, knownSolution(1), {})), "none");
}

}  // namespace
}  // namespace kw::levels
