// The hint button in play: what the game hints is what the move model says, counted and stored.
#include <gtest/gtest.h>

#include <cstdio>

#include "levelplay/gameDefines.h"
#include "model/levelLayout.h"
#include "model/parTable.h"
#include "rewind/playWorld.h"

namespace kw {
namespace {

std::vector<unsigned char> shippedLevel(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "/Levels/lv_%03d", level);
    const std::string bytes = levels::readWholeFile(std::string(KW_SOURCE_DIR) + name);
    return {bytes.begin(), bytes.end()};
}

gameButton buttonFor(char letter) {
    switch (letter) {
        case 'L': return gameButton::left;
        case 'R': return gameButton::right;
        case 'U': return gameButton::up;
        case 'D': return gameButton::down;
        default: return gameButton::fire;
    }
}

struct hintPlayer {
    playTest::playWorld pw;
    std::string ask() {
        pw.tapKey(gameButton::hint);
        return pw.g().lastHint;
    }
    void take(char letter) {
        if (letter == 'S') {
            pw.tapKey(gameButton::fire);  // a short press switches
            pw.rest();
            pw.frame();
        } else {
            pw.step(buttonFor(letter));
        }
    }
};

// Hints alone from the start win in exactly par moves; every hint counts, and the win stores its moves.
TEST(hintPlay, followingHintsFromTheStartWinsInPar) {
    for (int level = 1; level <= gameDefines::numLevels; ++level) {
        hintPlayer hp;
        hp.pw.lw.putLevel(level, shippedLevel(level));
        hp.pw.lw.startLevel(level);
        hp.pw.frame(4);
        hp.pw.rest();
        game& g = hp.pw.g();
        if (g.tutorialPanel && g.tutorialPanel->activeInHierarchy()) g.closeTutorial();
        int hints = 0, moves = 0;
        for (int i = 0; i < 400 && !g.levelComplete; ++i) {
            const std::string h = hp.ask();
            ++hints;
            ASSERT_EQ(h.size(), 1u) << "level " << level << " hint " << h;
            hp.take(h[0]);
            ++moves;
            if (!g.levelComplete) EXPECT_EQ(g.moveCount, moves) << "level " << level << " after move " << moves;
        }
        ASSERT_TRUE(g.levelComplete) << "level " << level;
        for (int i = 0; i < 2000 && g.levelComplete; ++i) hp.pw.frame();  // the tune, then back to the front end
        EXPECT_EQ(g.movesAtWin, moves) << "level " << level;
        EXPECT_EQ(moves, levels::parOf(level)) << "level " << level;
        EXPECT_EQ(hp.pw.lw.store.getInt(gameDefines::levelMovesKey(level)), moves) << "level " << level;
        EXPECT_EQ(hp.pw.lw.store.getInt(gameDefines::levelHintsKey(level)), hints) << "level " << level;
    }
}

}  // namespace
}  // namespace kw
