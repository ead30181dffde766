// The hint button in play: what the game hints is what the move model says, counted and stored.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness/playDriver.h"
#include "levelplay/gameDefines.h"
#include "model/levelLayout.h"
#include "model/parTable.h"
#include "model/solver.h"
#include "rewind/playWorld.h"

namespace kw {
namespace {

std::vector<unsigned char> shippedLevel(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "/Levels/lv_%03d", level);
    const std::string bytes = levels::readWholeFile(std::string(KW_SOURCE_DIR) + name);
    return {bytes.begin(), bytes.end()};
}

struct hintPlayer {
    playTest::playWorld pw;
    void start(int level) {
        pw.lw.putLevel(level, shippedLevel(level));
        pw.lw.startLevel(level);
        pw.frame(4);
        pw.rest();
        game& g = pw.g();
        if (g.tutorialPanel && g.tutorialPanel->activeInHierarchy()) g.closeTutorial();
    }
    // Hints alone until the level is won; the number of moves they asked for.
    int followToWin(int level) {
        int moves = 0;
        for (int i = 0; i < 400 && !pw.g().levelComplete(); ++i) {
            const std::string h = ask();
            EXPECT_EQ(h.size(), 1u) << "level " << level << " hint " << h;
            if (h.size() != 1) break;
            take(h[0]);
            ++moves;
        }
        return moves;
    }
    std::string ask() {
        pw.tapKey(gameButton::hint);
        return pw.g().lastHint();
    }
    void take(char letter) {
        if (letter == 'S') {
            pw.tapKey(gameButton::fire);  // a short press switches
            pw.rest();
            pw.frame();
        } else {
            pw.step(buttonForMove(letter));
        }
    }
};

// Hints alone from the start win in exactly par moves; every hint counts, and the win stores its moves.
TEST(hintPlay, followingHintsFromTheStartWinsInPar) {
    for (int level = 1; level <= gameDefines::numLevels; ++level) {
        hintPlayer hp;
        hp.start(level);
        game& g = hp.pw.g();
        int hints = 0, moves = 0;
        for (int i = 0; i < 400 && !g.levelComplete(); ++i) {
            const std::string h = hp.ask();
            ++hints;
            ASSERT_EQ(h.size(), 1u) << "level " << level << " hint " << h;
            hp.take(h[0]);
            ++moves;
            if (!g.levelComplete()) {
                EXPECT_EQ(g.field().moveCount, moves) << "level " << level << " after move " << moves;
            }
        }
        ASSERT_TRUE(g.levelComplete()) << "level " << level;
        // The tune (half a second here), then back to the front end; the last level's finale
        // replaces the controller, so g is not looked at again.
        hp.pw.frame(200);
        EXPECT_EQ(moves, levels::parOf(level)) << "level " << level;
        EXPECT_EQ(hp.pw.lw.store.getInt(gameDefines::levelMovesKey(level)), moves) << "level " << level;
        EXPECT_EQ(hp.pw.lw.store.getInt(gameDefines::levelHintsKey(level)), hints) << "level " << level;
        EXPECT_EQ(hp.pw.lw.store.getInt(gameDefines::levelParKey(level)), 0)
            << "level " << level << ": won with hints";
    }
}

// The par mark wants a win in par with no hint; a longer win keeps the better best.
TEST(hintPlay, aWinInParWithNoHintEarnsTheMarkAndTheBestOnlyImproves) {
    const int level = 3;
    const std::string_view path = levels::knownSolution(level);
    struct attempt {
        std::string moves;
        int best;
        int mark;
    };
    // A detour first (one step there and back), then the shortest way.
    const std::string detour =
        std::string(path.substr(0, 1)) + (path[0] == 'L' ? "R" : "L") + std::string(path);
    hintPlayer hp;
    for (const attempt& a :
         {attempt{detour, static_cast<int>(detour.size()), 0},
          attempt{std::string(path), levels::parOf(level), 1}, attempt{detour, levels::parOf(level), 1}}) {
        hp.start(level);
        game& g = hp.pw.g();
        for (char c : a.moves) hp.take(c);
        ASSERT_TRUE(g.levelComplete()) << a.moves;
        hp.pw.frame(200);
        EXPECT_EQ(hp.pw.lw.store.getInt(gameDefines::levelMovesKey(level)), a.best) << a.moves;
        EXPECT_EQ(hp.pw.lw.store.getInt(gameDefines::levelParKey(level)), a.mark) << a.moves;
    }
}

// The first point of the known path where some move leads into a dead end, and that move.
bool firstTrap(int level, std::string& prefix, char& badMove) {
    const std::vector<unsigned char> file = shippedLevel(level);
    const std::string bytes(file.begin(), file.end());
    levels::board b = levels::board::fromLayout(levels::parseLevelBytes(bytes));
    const std::string_view path = levels::knownSolution(level);
    for (std::size_t i = 0; i < path.size(); ++i) {
        for (char c : std::string("LRUDS")) {
            levels::move m;
            levels::moveFromLetter(c, m);
            levels::board next = b;
            levels::moveEffects fx;
            if (!levels::applyMove(next, m, fx)) continue;
            levels::solveOptions small;
            small.maxStates = 200'000;
            const levels::solveResult r = levels::solve(next, small);
            if (!r.solved && r.exhausted) {
                prefix = std::string(path.substr(0, i));
                badMove = c;
                return true;
            }
        }
        levels::move m;
        levels::moveFromLetter(path[i], m);
        levels::moveEffects fx;
        levels::applyMove(b, m, fx);
    }
    return false;
}

// Into a dead end on purpose: the hint says how far to rewind, and from there hints win.
TEST(hintPlay, fromADeadEndTheHintRewindsToAWinnablePosition) {
    int checked = 0;
    for (int level : {12, 30, 47, 64, 77, 96}) {
        std::string prefix;
        char bad = 0;
        if (!firstTrap(level, prefix, bad)) continue;
        ++checked;
        hintPlayer hp;
        hp.start(level);
        game& g = hp.pw.g();
        for (char c : prefix) hp.take(c);
        hp.take(bad);
        const std::string h = hp.ask();
        ASSERT_EQ(h.rfind("rewind ", 0), 0u) << "level " << level << " hint " << h;
        const int steps = std::stoi(h.substr(7));
        ASSERT_GT(steps, 0) << "level " << level;
        for (int i = 0; i < steps; ++i) {
            ASSERT_EQ(g.beginRewind(true), game::rewindStart::begun) << "level " << level;
            hp.pw.rest();
            hp.pw.frame();
        }
        EXPECT_EQ(g.field().moveCount, static_cast<int>(prefix.size()) + 1 - steps) << "level " << level;
        hp.followToWin(level);
        EXPECT_TRUE(g.levelComplete()) << "level " << level;
    }
    EXPECT_GT(checked, 2) << "too few levels have a dead end next to their known path";
}

}  // namespace
}  // namespace kw
