/*
 * Checks the side panel, the pause menu with its dialogs, and the tutorials by playing short
 * levels and comparing sprites, selection, sounds and time scale. Most tests start level 2 on a
 * plain row, send keys or touch an icon's position, and read the controller's state after a few
 * frames. The overlays work by stopping time, so a time scale of 0 or 1 tells whether play is held
 * up. Panel sprites are addressed by index throughout: the plate is 0, its digits are 1 to 3 and
 * the icons are 4 to 7.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/panelIcon.h"
#include "levelplay/staticVars.h"
#include "platform/ui/button.h"
#include "platform/ui/textLabel.h"
#include "rewind/playWorld.h"

using namespace kw;
using playTest::imageName;
using playTest::playWorld;
using gameStates = game::gameStates;
using pauseStates = game::pauseStates;

namespace {

// The character starts in column 3 with free floor on both sides, and the monster sits at the
// bottom, below the floor. The tests count columns from that 3.
constexpr const char* openRow = R"(
    ...........
    ...........
    ...........
    ...K.......
    ###########
    ...........
    ...........
    .........M.)";

vec2 at(const spriteRenderer* r) {
    const vec3 p = r->object().position();
    return {p.x, p.y};
}

// Runs two frames, one with the button down and one with it up, so each tap is a press of its own
// and also moves the game on by two frames.
void tapKey(playWorld& pw, gameButton b) {
    pw.input.gameButtonDown(b);
    pw.frame();
    pw.input.gameButtonUp(b);
    pw.frame();
}

// Neither lookup is checked, so the name has to be "yes" or "no" as the dialog defines them.
button& dialogButton(game& g, const char* name) {
    return *g.pauseMenu->findChild(std::string("frame/") + name)->getComponent<button>();
}

}  // namespace

// In the wide view the icons form a column with steps of 5/3, and the amiga column sits half a
// unit lower than the c64 one: -2/3 against -1/6 for the plate. At aspect 1.5 they form a row
// below the level instead.
TEST(panelLayout, iconsStandBesideOrBelowTheLevelInEitherStyle) {
    struct layoutCase {
        float aspect;
        game::graphicsStyles style;
        std::vector<vec2> centres;  // plate, rewind, restart, quit, hint
    };
    // The view is 9 high and 13.5 wide at this aspect, so s is 2.7 and the plate's centre lies at
    // 0.66 * 2.7, about 1.78.
    const float s = 1.5f * 9 / 5;  // alternate layout: a fifth of the screen width
    const float third = 1.0f / 3, sixth = 1.0f / 6;
    const std::vector<layoutCase> cases = {
        {2.0f,
         game::graphicsStyles::c64,
         {{15.5f, -sixth}, {15.5f, -11 * sixth}, {15.5f, -3.5f}, {15.5f, -31 * sixth}, {15.5f, -41 * sixth}}},
        {2.0f,
         game::graphicsStyles::amiga,
         {{15.5f, -2 * third}, {15.5f, -7 * third}, {15.5f, -4}, {15.5f, -17 * third}, {15.5f, -22 * third}}},
        {1.5f,
         game::graphicsStyles::c64,
         {{s * 0.66f, -8}, {s * 1.66f, -8}, {s * 2.66f, -8}, {s * 3.66f, -8}, {s * 4.66f, -8}}},
    };
    for (const layoutCase& c : cases) {
        playWorld pw(c.aspect, c.style);
        pw.play(2, openRow);
        game& g = pw.g();
        ASSERT_EQ(g.panelSprites.size(), 8u);
        // Four entries for five elements: the plate has no touch position. That shifts the indexes
        // by one, so panelPositions[0] is rewind and panelPositions[1] is restart.
        ASSERT_EQ(g.panelPositions.size(), 4u);
        const std::vector<vec2> drawn = {at(g.panelSprites[0]), at(g.panelSprites[4]), at(g.panelSprites[5]),
                                         at(g.panelSprites[6]), at(g.panelSprites[7])};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(drawn[i].x, c.centres[i].x, 1e-4) << c.aspect << " element " << i;
            EXPECT_NEAR(drawn[i].y, c.centres[i].y, 1e-4) << c.aspect << " element " << i;
            if (i > 0) {
                EXPECT_EQ(g.panelPositions[i - 1].type, game::panelElements[i]);
                EXPECT_NEAR(g.panelPositions[i - 1].pos.x, c.centres[i].x, 1e-4);
                EXPECT_NEAR(g.panelPositions[i - 1].pos.y, c.centres[i].y, 1e-4);
            }
        }
        const std::string look = c.style == game::graphicsStyles::amiga ? "panel/amiga/" : "panel/c64/";
        EXPECT_EQ(imageName(g.panelSprites[0]), look + "level");
        EXPECT_EQ(imageName(g.panelSprites[6]), look + "quit");
        EXPECT_EQ(imageName(g.panelSprites[7]), look + "hint");
    }
}

// The view is 9 units high and five icons take up 5 of them, so the six gaps share the other 4 and
// each is 2/3.
TEST(panelLayout, sixteenBitIconsShareTheScreenHeightWithEqualGaps) {
    playWorld pw(2.0f, game::graphicsStyles::amiga);
    pw.play(2, openRow);
    game& g = pw.g();
    // Edges of the view and of each one-unit icon, top to bottom.
    std::vector<float> gaps;
    float above = 0.5f;
    // Sprites 1 to 3 are the digits lying on the plate, so they are left out of the column.
    for (int i : {0, 4, 5, 6, 7}) {
        const float y = at(g.panelSprites[static_cast<std::size_t>(i)]).y;
        gaps.push_back(above - (y + 0.5f));
        above = y - 0.5f;
    }
    // The last gap runs from the lower edge of the hint icon to the bottom of the view at -8.5.
    gaps.push_back(above - (0.5f - 9));
    for (float gap : gaps) EXPECT_NEAR(gap, gaps.front(), 1e-4);
}

TEST(panelLayout, thePlateReadsTheLevelNumberInThreeDigits) {
    for (auto [level, reads] : {std::pair{5, "005"}, std::pair{100, "100"}, std::pair{47, "047"}}) {
        playWorld pw;
        pw.play(level, openRow);
        game& g = pw.g();
        std::vector<spriteRenderer*> digits(g.panelSprites.begin() + 1, g.panelSprites.begin() + 4);
        const float plateX = at(g.panelSprites[0]).x;
        EXPECT_NEAR(at(digits[0]).x, plateX, 1e-5) << "the tens digit comes first, on the plate's centre";
        // The sprites are not stored in reading order, as the tens digit comes first. Sorting by x
        // gives the order in which a player reads them.
        std::sort(digits.begin(), digits.end(), [](auto* a, auto* b) { return at(a).x < at(b).x; });
        std::string shown;
        // The digit is taken from the last character of the image name.
        for (spriteRenderer* d : digits) shown += imageName(d).back();
        EXPECT_EQ(shown, reads);
        EXPECT_NEAR(at(digits[2]).x - at(digits[0]).x, 0.6666667f, 1e-5);
    }
}

// The touch area is a square with its edges excluded: 0.5 along one axis misses, while (0.49,
// -0.49) hits although it lies about 0.69 from the centre.
TEST(panelHitTest, aPressHalfAUnitFromACentreMisses) {
    playWorld pw;
    pw.play(2, openRow);
    game& g = pw.g();
    const vec2 rewind = g.panelPositions[0].pos;
    struct hitCase {
        vec2 offset;
        bool hit;
    };
    for (const hitCase& c :
         {hitCase{{0.5f, 0}, false}, hitCase{{-0.5f, 0}, false}, hitCase{{0, 0.5f}, false},
          hitCase{{0, -0.5f}, false}, hitCase{{0.49f, -0.49f}, true}, hitCase{{0, 0}, true}}) {
        // Sounds are reset for each case, so one left from an earlier hit cannot count for a miss.
        pw.quiet();
        EXPECT_EQ(g.touchedPanelIcon(rewind + c.offset), c.hit) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(pw.sounded(game::sfxNum::button), c.hit);
        // A hit on rewind sounds the button and then the error, because no move has been made that
        // could be taken back.
        if (c.hit) {
            EXPECT_TRUE(pw.sounded(game::sfxNum::error)) << "no history yet";
        }
    }
    EXPECT_FALSE(g.touchedPanelIcon(at(g.panelSprites[0]))) << "the plate is not touchable";
}

// The keys follow the layout: up and down for the column at aspect 2.0, left and right for the row
// at 1.5.
TEST(pauseMenu, theSelectionStepsThroughTheIconsWithoutWrapping) {
    struct navCase {
        float aspect;
        gameButton previous, next;
    };
    for (const navCase& c : {navCase{2.0f, gameButton::up, gameButton::down},
                             navCase{1.5f, gameButton::left, gameButton::right}}) {
        playWorld pw(c.aspect);
        pw.play(2, openRow);
        game& g = pw.g();
        tapKey(pw, gameButton::pause);
        ASSERT_EQ(g.gameState, gameStates::pauseMenu);
        EXPECT_EQ(g.pauseState, pauseStates::menu);
        // The menu opens on an entry without an icon of its own, so the first step forward lands
        // on rewind.
        EXPECT_EQ(g.panelIconIdx, panelIcon::pause);
        EXPECT_EQ(g.engine().time().timeScale(), 0);
        for (int i = 0; i < 30; ++i) {
            pw.frame();
            for (int s = 4; s < 7; ++s)
                EXPECT_EQ(g.panelSprites[s]->tint, white) << "pause has no icon to flash";
        }
        // Stepping back from the first entry must stay there instead of jumping to the last.
        tapKey(pw, c.previous);
        EXPECT_EQ(g.panelIconIdx, panelIcon::pause);
        for (int expected : {panelIcon::rewind, panelIcon::restart, panelIcon::quit}) {
            tapKey(pw, c.next);
            EXPECT_EQ(g.panelIconIdx, expected);
        }
        bool flashed = false;
        for (int i = 0; i < 30; ++i) {
            pw.frame();
            // The colour comes and goes, so seeing yellow in any of the 30 frames is enough. The
            // rewind icon, no longer selected, must stay white in all of them.
            flashed = flashed || g.panelSprites[6]->tint == staticVars::getColour(staticVars::yellow);
            EXPECT_EQ(g.panelSprites[4]->tint, white);
        }
        EXPECT_TRUE(flashed) << "the quit icon blinks while time stands still";
        tapKey(pw, c.previous);
        EXPECT_EQ(g.panelIconIdx, panelIcon::restart);
        // On past quit to the hint icon, the last one, and then the OPTIONS box, where it stops.
        for (int expected :
             {int(panelIcon::quit), int(panelIcon::hint), game::pauseOptionsEntry, game::pauseOptionsEntry}) {
            tapKey(pw, c.next);
            EXPECT_EQ(g.panelIconIdx, expected);
        }
        tapKey(pw, c.previous);
        EXPECT_EQ(g.panelIconIdx, panelIcon::hint);

        // The same key that opened the menu closes it and sets time going again.
        tapKey(pw, gameButton::pause);
        EXPECT_EQ(g.gameState, gameStates::running);
        EXPECT_EQ(g.pauseState, pauseStates::none);
        EXPECT_EQ(g.engine().time().timeScale(), 1);
        EXPECT_EQ(g.panelSprites[5]->tint, white);
    }
}

// Two steps right take the character from column 3 to 5, so the first press brings it back to 4
// and the second to 3.
TEST(pauseMenu, fireOnRewindTakesBackOneStepPerPress) {
    playWorld pw;
    pw.play(2, openRow);
    game& g = pw.g();
    player* kesta = pw.character(0);
    pw.step(gameButton::right);
    pw.step(gameButton::right);
    tapKey(pw, gameButton::pause);
    tapKey(pw, gameButton::down);
    ASSERT_EQ(g.panelIconIdx, panelIcon::rewind);
    for (int column : {4, 3}) {
        tapKey(pw, gameButton::fire);
        EXPECT_EQ(kesta->getTileX(), pw.lw.column(column));
        EXPECT_EQ(g.gameState, gameStates::pauseMenu);
        // The step is finished within the two frames of the tap, and the press is not left over as
        // a fire press in play.
        EXPECT_FALSE(g.field().rewinding);
        EXPECT_FALSE(g.firePressed());
    }
    // There is nothing left to take back, so this press only clears rewindAvailable; the error
    // sound is checked on the press after it.
    tapKey(pw, gameButton::fire);  // meets the start of the history
    EXPECT_FALSE(g.field().rewindAvailable);
    pw.quiet();
    tapKey(pw, gameButton::fire);
    EXPECT_TRUE(pw.sounded(game::sfxNum::error));
    EXPECT_EQ(kesta->getTileX(), pw.lw.column(3));
    EXPECT_EQ(g.engine().time().timeScale(), 0);
}

TEST(pauseMenu, quitConfirmedReturnsToTheFrontEndWithoutStoring) {
    playWorld pw;
    pw.play(2, openRow);
    game& g = pw.g();
    tapKey(pw, gameButton::pause);
    // The three taps go from the pause entry over rewind and restart to quit.
    for (int i = 0; i < 3; ++i) tapKey(pw, gameButton::down);
    tapKey(pw, gameButton::fire);
    ASSERT_TRUE(g.pauseMenu->activeSelf());
    EXPECT_EQ(g.pauseMenu->getComponentInChildren<textLabel>()->text, "QUIT LEVEL?");
    EXPECT_EQ(g.pauseState, pauseStates::quit);
    EXPECT_EQ(g.engine().time().timeScale(), 0);

    pw.quiet();
    // The pause key must not close the dialog or resume play here, although it does close the
    // plain menu.
    tapKey(pw, gameButton::pause);
    EXPECT_TRUE(pw.sounded(game::sfxNum::error)) << "the dialog is answered with its buttons only";
    EXPECT_TRUE(g.pauseMenu->activeSelf());
    EXPECT_EQ(g.engine().time().timeScale(), 0);

    ASSERT_TRUE(dialogButton(g, "yes").click());
    EXPECT_FALSE(g.pauseMenu->activeSelf());
    EXPECT_EQ(g.engine().time().timeScale(), 1);
    // The answer closes the dialog and restarts time at once, but the controller becomes inactive
    // only with the next frame.
    pw.frame();
    EXPECT_EQ(g.gameState, gameStates::inactive);
    EXPECT_TRUE(g.frontendCanvas->activeSelf());
    // Quitting must not unlock anything; a won level would have written this key.
    EXPECT_FALSE(pw.lw.store.hasKey("level_unlock_002"));
}

TEST(pauseMenu, restartFromItsIconRebuildsTheLevelAndNoResumesPlay) {
    playWorld pw;
    pw.play(2, openRow);
    game& g = pw.g();
    const vec2 restart = g.panelPositions[1].pos;
    // Kept to compare addresses after the rebuild and not dereferenced again.
    mapObject* wallBefore = pw.lw.cell(0, 4);

    pw.step(gameButton::right);
    ASSERT_TRUE(g.touchedPanelIcon(restart));
    EXPECT_EQ(g.pauseMenu->getComponentInChildren<textLabel>()->text, "RESTART LEVEL?");
    // The dialog opened from the icon stops time without entering the pauseMenu state, so code
    // that asks whether play is held up cannot go by gameState alone.
    EXPECT_EQ(g.gameState, gameStates::running) << "the dialog leaves the controller's state alone";
    EXPECT_EQ(g.engine().time().timeScale(), 0);
    pw.quiet();
    tapKey(pw, gameButton::pause);
    EXPECT_TRUE(pw.sounded(game::sfxNum::error));
    ASSERT_TRUE(dialogButton(g, "no").click());
    EXPECT_EQ(g.pauseState, pauseStates::none);
    EXPECT_EQ(g.engine().time().timeScale(), 1);
    // Answering "no" keeps the step made before the dialog, so the character is still in column 4.
    EXPECT_EQ(pw.character(0)->getTileX(), pw.lw.column(4));

    ASSERT_TRUE(g.touchedPanelIcon(restart));
    ASSERT_TRUE(dialogButton(g, "yes").click());
    // Confirming moves the controller to creatingMap at once, and the new level is running three
    // frames later.
    EXPECT_EQ(g.gameState, gameStates::creatingMap);
    pw.frame(3);
    EXPECT_EQ(g.gameState, gameStates::running);
    pw.rest();
    EXPECT_NE(pw.lw.cell(0, 4), wallBefore);
    EXPECT_EQ(pw.character(0)->getTileX(), pw.lw.column(3));
    EXPECT_FALSE(g.field().rewindAvailable);
    // A second set of panel sprites would show here as 16.
    EXPECT_EQ(g.panelSprites.size(), 8u);
}

// The character stands in column 2 with dirt to its left, so a move let through while left is held
// would show up as a changed column or missing dirt. The single entry in playerList shows that no
// character of the old level stayed behind.
TEST(pauseMenu, noPieceOfTheOldLevelStepsAfterARestartIsConfirmed) {
    playWorld pw;
    pw.play(2, R"(
        ...........
        ...........
        ...........
        .%K........
        ###########
        ...........
        ...........
        .........M.)");
    game& g = pw.g();
    ASSERT_TRUE(g.touchedPanelIcon(g.panelPositions[1].pos));
    // Pressed while the dialog has time stopped, and held until the new level is running.
    pw.hold(gameButton::left);  // still held when play resumes
    pw.frame();
    ASSERT_TRUE(dialogButton(g, "yes").click());
    pw.frame(3);
    pw.letGo(gameButton::left);
    pw.rest();
    EXPECT_EQ(g.gameState, gameStates::running);
    ASSERT_EQ(g.field().playerList.size(), 1u);
    EXPECT_EQ(pw.character(0)->getTileX(), pw.lw.column(2));
    EXPECT_EQ(pw.lw.cell(1, 3)->tileType, game::tileTypes::dirt);
}

// The panel opens by itself on level 1, holds the game until its button is used, and comes back
// after a restart. A level without a text must leave both the panel and the time scale alone.
TEST(tutorial, aLevelWithATutorialShowsItAtEveryStartAndTimeWaitsForIt) {
    playWorld pw;
    pw.play(1, R"(
        ...........
        ...........
        ...........
        .K.......W.
        ###########
        ...........
        ...........
        .........M.)");
    game& g = pw.g();
    ASSERT_TRUE(g.tutorialPanel->activeSelf());
    ASSERT_NE(g.tutorialText(), nullptr);
    EXPECT_EQ(g.tutorialText()->name, "level1");
    EXPECT_TRUE(g.tutorialText()->activeSelf());
    EXPECT_EQ(g.engine().time().timeScale(), 0);
    ASSERT_NE(pw.ui.selected(), nullptr);
    // The close button is already selected, which lets the submit below work without a pointer.
    EXPECT_EQ(pw.ui.selected()->name, "close");
    pw.step(gameButton::right);
    EXPECT_EQ(pw.character(0)->getTileX(), pw.lw.column(1)) << "no move while the tutorial is up";

    pw.quiet();
    ASSERT_TRUE(pw.ui.submit());
    EXPECT_TRUE(pw.sounded(game::sfxNum::button));
    EXPECT_FALSE(g.tutorialPanel->activeSelf());
    EXPECT_FALSE(g.tutorialText());
    EXPECT_EQ(g.engine().time().timeScale(), 1);
    // Two seconds of play give the panel time to reappear if it were tied to something other than
    // the level's start.
    pw.frame(120);
    EXPECT_FALSE(g.tutorialPanel->activeSelf()) << "shown once, though both characters paused";

    g.restartLevel();
    pw.frame(3);
    pw.rest();
    EXPECT_TRUE(g.tutorialPanel->activeSelf());
    g.closeTutorial();

    // Only the number changes while level 1 stays loaded, so the missing tutorial is decided by
    // levelNumber.
    g.levelNumber = 2;
    g.startTutorial();
    EXPECT_FALSE(g.tutorialPanel->activeSelf()) << "a level without a tutorial shows nothing";
    EXPECT_EQ(g.engine().time().timeScale(), 1);
}

TEST(tutorial, textsComeFromNumberedLines) {
    const auto pages =
        parseTutorials("12|Push the rock.\r\n3|First line\\nsecond\nx|not a level\n|no number\n7|\n");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages.at(12), "Push the rock.");
    EXPECT_EQ(pages.at(3), "First line\nsecond");
    EXPECT_EQ(pages.at(7), "");
}
