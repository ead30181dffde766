/*
 * Checks playing a level handed over in memory instead of a numbered file. The helper fills the
 * world's customLevel record and starts the game, which should build that layout in its theme,
 * store no progress, and go back to the screen named in the record. Level 9 is on file and set as
 * the stored level number throughout, with wall where the custom levels have dirt, so a mix-up
 * between the two is visible in one cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levelplay/customLevel.h"
#include "levelplay/gameServices.h"
#include "levelplay/levelWorld.h"
#include "levelplay/staticVars.h"
#include "pieces/mapObject.h"

using namespace kw;
using levelTest::levelBytes;
using levelTest::levelWorld;
using gameStates = game::gameStates;

namespace {

constexpr const char* shippedNine = R"(
    ...........
    ...........
    ...........
    .....K...G.
    ###########
    ...........
    ...........
    ...........)";

// Won on its first running frame: no enemy.
constexpr const char* customWon = R"(
    ..........#
    ...........
    ...........
    .K.........
    %%%%%%%%%%%
    ...........
    ...........
    ...........)";

// The ghost keeps this level from being won, so it runs until the test quits it.
constexpr const char* customWithGhost = R"(
    ...........
    ...........
    ...........
    .K.......G.
    %%%%%%%%%%%
    ...........
    ...........
    ...........)";

// Level 9 is on file and is the stored level number, so playing it instead would show.
void startCustom(levelWorld& lw, const char* text, int theme, const std::string& back) {
    lw.putLevel(9, levelBytes(shippedNine));
    lw.store.setInt("level_number", 9);
    customLevel& custom = customLevelOf(lw.w);
    // The record is filled before startGame, since the game chooses its level and theme when it
    // starts.
    custom.active = true;
    const std::vector<unsigned char> bytes = levelBytes(text);
    custom.layout = levels::parseLevelBytes(std::string(bytes.begin(), bytes.end()));
    custom.theme = theme;
    custom.par = 0;
    custom.returnScreen = back;
    lw.controller().startGame();
    // Three frames set the level up and the fourth is its first running one, where a level without
    // enemies is already won.
    lw.steps(4);
}

// Bounded to 200 frames so a level that never ends fails instead of hanging. The assertion returns
// from this helper only; the calling test carries on.
void stepUntilBack(levelWorld& lw) {
    for (int i = 0; i < 200 && lw.controller().gameState != gameStates::inactive; ++i) lw.steps(1);
    ASSERT_EQ(lw.controller().gameState, gameStates::inactive);
}

}  // namespace

TEST(customLevel, buildsItsLayoutInItsThemeAndStoresNoProgress) {
    levelWorld lw(2.0f, 0.5f);
    // Taken before the start, so a save made at any point of the custom level would show in the
    // comparison at the end.
    const int savesBefore = lw.saves;
    startCustom(lw, customWon, 3, "main");
    game& g = lw.controller();
    EXPECT_EQ(lw.field().levelStyle, game::levelStyles::water);
    EXPECT_EQ(g.levelNumber, 0);
    mapObject* dirt = lw.cell(4, 4);
    ASSERT_NE(dirt, nullptr);
    EXPECT_EQ(dirt->tileType, game::tileTypes::dirt);  // level 9 has wall there
    ASSERT_TRUE(g.levelComplete());

    stepUntilBack(lw);
    EXPECT_EQ(staticVarsOf(lw.w).pendingScreen, staticVars::main);
    EXPECT_FALSE(customLevelOf(lw.w).active);
    EXPECT_EQ(lw.saves, savesBefore);
    // Looks under 0, the level number while a custom level runs, and under 9, the stored one,
    // since progress could land on either.
    for (const char* key : {"level_unlock_000", "level_unlock_009", "level_moves_000", "level_moves_009"})
        EXPECT_FALSE(lw.store.hasKey(key)) << key;
}

TEST(customLevel, leavingReturnsToTheScreenItCameFrom) {
    struct leaveCase {
        std::string back;
        staticVars::screenTypes expected;
    };
    // A screen name that is not known leads to the main screen.
    for (const leaveCase& c :
         {leaveCase{"main", staticVars::main}, leaveCase{"levelSelect", staticVars::levelSelect},
          leaveCase{"editor", staticVars::editor}, leaveCase{"myLevels", staticVars::myLevels},
          leaveCase{"no such screen", staticVars::main}}) {
        levelWorld lw;
        startCustom(lw, customWithGhost, 0, c.back);
        ASSERT_EQ(lw.controller().gameState, gameStates::running) << c.back;
        // Quitting must clear the active flag just as winning does, or the next start would play
        // the custom level again.
        lw.controller().doQuit = true;
        stepUntilBack(lw);
        EXPECT_EQ(staticVarsOf(lw.w).pendingScreen, c.expected) << c.back;
        EXPECT_FALSE(customLevelOf(lw.w).active) << c.back;
    }
}

TEST(customLevel, withoutACharacterItDoesNotStartAndGoesBack) {
    levelWorld lw;
    startCustom(lw, R"(
        ...........
        ...........
        ...........
        .........G.
        %%%%%%%%%%%
        ...........
        ...........
        ...........)",
                1, "main");
    // There is no stepping until back here: the four frames of the start already have to end in
    // the inactive state.
    EXPECT_EQ(lw.controller().gameState, gameStates::inactive);
    EXPECT_EQ(staticVarsOf(lw.w).pendingScreen, staticVars::main);
}

TEST(customLevel, aShippedLevelAfterItIsTheShippedOne) {
    levelWorld lw;
    startCustom(lw, customWithGhost, 2, "main");
    lw.controller().doQuit = true;
    stepUntilBack(lw);
    lw.startLevel(9);
    lw.steps(4);
    EXPECT_EQ(lw.controller().levelNumber, 9);
    // Wall in this cell proves level 9 was built; the custom level that ran before it has dirt
    // there.
    mapObject* wall = lw.cell(4, 4);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->tileType, game::tileTypes::wall);
}
