// Every way into a rewind takes back the newest move, even on the first frame after that move's
// last animation ends, when the frame loop has not recorded it yet; a switch begun on that frame
// comes after the move in the history; and no rewind begins on a won level or between the
// steps of an automatic walk.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/panelIcon.h"
#include "model/levelAlphabet.h"
#include "rewind/playWorld.h"

using namespace kw;
using playTest::overAFloor;
using playTest::playWorld;

namespace {

// The level area as text, with the characters drawn in (lower case while inactive) and a '!'
// over any piece the grid holds in a cell it does not stand in: a rock left behind by a
// half-undone move shows up as a second rock or a '!'.
std::string picture(playWorld& pw) {
    const game& g = pw.g();
    std::string text;
    for (int row = 0; row < game::levelHeight; ++row) {
        for (int col = 0; col < game::levelWidth; ++col) {
            mapObject* piece = pw.lw.cell(col, row);
            char c = piece ? levelAlphabet[static_cast<std::size_t>(piece->tileType)] : '?';
            if (c != '.' && (piece->getTileX() != pw.lw.column(col) || piece->getTileY() != row ||
                             !piece->object().activeSelf()))
                c = '!';
            if (fieldCharacter* standing = g.field().tileContainsPlayer(pw.lw.column(col), row))
                c = static_cast<char>((asPlayer(*standing).isKesta ? 'K' : 'W') +
                                      (standing->activePlayer ? 0 : 'a' - 'A'));
            text += c;
        }
        text += '\n';
    }
    return text;
}

// Runs a move until its last animation has just ended. The next frame is the first on which
// nothing holds up input, and the move is not recorded yet.
void endMove(playWorld& pw, gameButton direction) {
    const int recorded = pw.g().field().rewindIndex;
    pw.press(direction);
    while (pw.busy()) pw.frame();
    ASSERT_EQ(pw.g().field().rewindIndex, recorded)
        << "the move is still waiting for the frame loop to record it";
}

// A single rewind begun on the very next frame: a press on the panel's icon (held for a frame, or
// let go before the frame runs), or the pause menu's rewind, chosen with fire or pressed.
struct rewindPath {
    const char* name;
    std::function<void(playWorld&)> rewindOnce;
};

const rewindPath paths[] = {
    {"rewind icon",
     [](playWorld& pw) {
         pw.pressAt(pw.icon(panelIcon::rewind));
         pw.frame();
         EXPECT_TRUE(pw.g().field().rewinding);
         pw.releaseAt(pw.icon(panelIcon::rewind));
         pw.frame();
         EXPECT_FALSE(pw.g().field().rewinding);
     }},
    {"rewind icon tapped within one frame",
     [](playWorld& pw) {
         pw.pressAt(pw.icon(panelIcon::rewind));
         pw.releaseAt(pw.icon(panelIcon::rewind));
         pw.frame();
         EXPECT_FALSE(pw.g().field().rewinding);
     }},
    {"pause menu",
     [](playWorld& pw) {
         pw.tapKey(gameButton::pause);
         ASSERT_TRUE(pw.g().isPaused());
         pw.tapKey(gameButton::down);
         pw.tapKey(gameButton::fire);
         pw.tapKey(gameButton::pause);
         EXPECT_FALSE(pw.g().isPaused());
     }},
    {"rewind icon in the pause menu",
     [](playWorld& pw) {
         pw.tapKey(gameButton::pause);
         ASSERT_TRUE(pw.g().isPaused());
         pw.pressAt(pw.icon(panelIcon::rewind));
         pw.frame();
         pw.releaseAt(pw.icon(panelIcon::rewind));
         pw.frame();
         pw.tapKey(gameButton::pause);
         EXPECT_FALSE(pw.g().isPaused());
     }},
};

}  // namespace

TEST(rewindStart, aRewindBegunOnTheFirstIdleFrameTakesBackTheMoveThatJustEnded) {
    // Stepping under the rock brings it down onto Kesta's head; stepping on lets it fall into
    // the cell she left, and that fall is the move that has just ended when the rewind begins.
    const std::string level = R"(
        ...........
        ..O........
        ...........
        .K.........
        ###########
        ...........
        ...........
        .........M.)";
    for (const rewindPath& path : paths) {
        SCOPED_TRACE(path.name);
        playWorld pw;
        pw.play(2, level);
        const std::string atStart = picture(pw);
        pw.step(gameButton::right);
        const std::string underTheRock = picture(pw);
        ASSERT_EQ(pw.lw.cell(2, 2)->tileType, game::tileTypes::rock);

        endMove(pw, gameButton::right);
        ASSERT_EQ(pw.lw.cell(2, 3)->tileType, game::tileTypes::rock);
        path.rewindOnce(pw);
        EXPECT_EQ(picture(pw), underTheRock) << "the last step is taken back, not the one before it";
        pw.frame(30);
        EXPECT_EQ(picture(pw), underTheRock);
        pw.g().field().doRewind();
        EXPECT_EQ(picture(pw), atStart);
    }
}

TEST(rewindStart, theFirstMoveOfALevelCanBeTakenBackOnItsFirstIdleFrame) {
    for (const rewindPath& path : paths) {
        SCOPED_TRACE(path.name);
        playWorld pw;
        pw.play(2, overAFloor("...K.......", ".........M."));
        const std::string atStart = picture(pw);
        endMove(pw, gameButton::right);
        ASSERT_FALSE(pw.g().field().rewindAvailable);
        pw.quiet();
        path.rewindOnce(pw);
        EXPECT_FALSE(pw.sounded(game::sfxNum::error)) << "the move counts as history";
        EXPECT_EQ(picture(pw), atStart);
    }
}

TEST(rewindStart, aSwitchBegunAsAWalkEndsIsTakenBackBeforeTheWalk) {
    struct switchCase {
        const char* name;
        bool byTap;
    };
    for (const switchCase& c :
         {switchCase{"short fire press", false}, switchCase{"tap on the other sister", true}}) {
        SCOPED_TRACE(c.name);
        playWorld pw;
        pw.play(2, overAFloor(".K.....W...", ".........M."));
        game& g = pw.g();
        const std::string atStart = picture(pw);
        const vec2 wenna{static_cast<float>(pw.lw.column(7)), -3};
        // Pressed with the step, let go on the first frame after it: the press of a tap made
        // during the walk is ignored, its release still counts.
        if (c.byTap) {
            pw.press(gameButton::right);
            pw.pressAt(wenna);
        } else {
            pw.hold(gameButton::fire);
            pw.press(gameButton::right);
        }
        while (pw.busy()) pw.frame();
        const std::string afterWalk = picture(pw);
        if (c.byTap)
            pw.releaseAt(wenna);
        else
            pw.letGo(gameButton::fire);
        pw.frame();
        ASSERT_TRUE(pw.character(0)->star) << "the switch starts on the first idle frame";
        pw.rest();
        pw.frame();
        ASSERT_TRUE(pw.character(1)->activePlayer);

        g.field().doRewind();
        EXPECT_EQ(picture(pw), afterWalk) << "the first step back undoes the switch alone";
        g.field().doRewind();
        EXPECT_EQ(picture(pw), atStart);
    }
}

TEST(rewindStart, noRewindBeginsOnceTheLevelIsWon) {
    struct wonCase {
        const char* name;
        bool fireHeld;  // from before the winning kick until play settles
        std::function<void(playWorld&)> tryRewind;
    };
    const wonCase cases[] = {
        {"fire held through the winning kick", true, [](playWorld&) {}},
        {"rewind icon", false,
         [](playWorld& pw) {
             pw.pressAt(pw.icon(panelIcon::rewind));
             pw.frame(3);
             pw.releaseAt(pw.icon(panelIcon::rewind));
         }},
        {"pause menu", false,
         [](playWorld& pw) {
             for (gameButton b : {gameButton::pause, gameButton::down, gameButton::fire, gameButton::pause})
                 pw.tapKey(b);
         }},
    };
    for (const wonCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The kicked monster bursts, and the level is won, while Kesta still pushes; the tune
        // outlasts the rest of her move.
        playWorld pw(2.0f, game::graphicsStyles::c64, 3.0f);
        pw.play(2, overAFloor("..K.M......", "..........."));
        game& g = pw.g();
        pw.step(gameButton::right);  // some history to rewind
        pw.hold(gameButton::fire);
        pw.frame();
        ASSERT_TRUE(g.firePressed());
        pw.press(gameButton::right);
        while (!g.levelComplete() && g.gameState == game::gameStates::running) pw.frame();
        ASSERT_TRUE(g.levelComplete());
        ASSERT_TRUE(pw.busy()) << "won before the move has settled";
        if (!c.fireHeld) pw.letGo(gameButton::fire);

        bool rewound = false, tried = false;
        const int kicked = pw.lw.column(4);
        for (int i = 0; i < 120 && g.gameState != game::gameStates::inactive; ++i) {
            if (!tried && !pw.busy()) {
                tried = true;
                c.tryRewind(pw);
            }
            const bool undone =
                g.field().rewinding || g.field().monsterCount != 0 || pw.character(0)->getTileX() != kicked;
            rewound = rewound || (tried && undone);
            pw.frame();
        }
        EXPECT_TRUE(tried);
        EXPECT_FALSE(rewound);
        pw.frame(240);
        ASSERT_EQ(g.gameState, game::gameStates::inactive) << "back at the front end after the success tune";

        // Let go on the front end, the press does not count as held in the next level.
        pw.letGo(gameButton::fire);
        pw.frame();
        pw.play(3, overAFloor("...K.......", ".........M."));
        pw.step(gameButton::right);
        for (int i = 0; i < 60; ++i) {
            pw.frame();
            EXPECT_FALSE(g.field().rewinding);
        }
    }
}

TEST(rewindStart, fireHeldThroughAnAutomaticWalkRewindsOnlyOnceTheWalkIsOver) {
    playWorld pw;
    pw.play(2, overAFloor("...K.......", ".........M."));
    game& g = pw.g();
    player* kesta = pw.character(0);
    pw.step(gameButton::right);
    pw.hold(gameButton::fire);
    pw.tap(pw.lw.column(9), 3);
    ASSERT_TRUE(kesta->isAutowalking());
    for (int i = 0; i < 300 && !g.field().rewinding; ++i) pw.frame();
    ASSERT_TRUE(g.field().rewinding);
    EXPECT_FALSE(kesta->isAutowalking()) << "the rest of the walk would resume from the rewound cell";
    pw.letGo(gameButton::fire);
    pw.frame();
    pw.rest();
    EXPECT_FALSE(kesta->isAutowalking());
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(8)) << "the last walked cell is taken back";
}
