/*
 * Checks the game's frame loop from start-up to the return to the menus, one frame at a time. A
 * level goes through creating the map, tidying and running; winning stores progress and plays a
 * tune before the front end comes back, while quitting leaves at once and stores nothing. The
 * tests also cover the screen layout, the theme scenes kept or replaced between levels, the pause
 * menu's flashing icon and the sound effects. Most of them build a fresh levelWorld, start a small
 * level in it and read the controller's state between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/player.h"
#include "effects/rewindScript.h"
#include "effects/wallpaper.h"
#include "effects/wipeScript.h"
#include "levelplay/gameDefines.h"
#include "levelplay/gameServices.h"
#include "levelplay/levelWorld.h"
#include "levelplay/staticVars.h"
#include "pieces/backgroundScript.h"
#include "platform/audio/soundSource.h"
#include "platform/core/frameTime.h"
#include "platform/render/camera.h"
#include "platform/render/spriteRenderer.h"

using namespace kw;
using levelTest::levelWorld;
using gameStates = game::gameStates;

namespace {

constexpr const char* noEnemies = R"(
    ...........
    ...........
    ...........
    .....K.....
    ###########
    ...........
    ...........
    ...........)";

constexpr const char* oneGhost = R"(
    ...........
    ...........
    ...........
    .....K...G.
    ###########
    ...........
    ...........
    ...........)";

// Looks only at direct children of the active scene's root, in their order there. The pointers are
// borrowed from the scene and are good only while those objects exist.
std::vector<sceneObject*> topObjectsNamed(world& w, const std::string& name) {
    std::vector<sceneObject*> found;
    for (auto& child : w.activeScene().root().children())
        if (child->name == name) found.push_back(child.get());
    return found;
}

}  // namespace

TEST(gameStartup, layoutFollowsTheScreenShape) {
    struct layoutCase {
        float aspect;
        int mapWidth, levelStartTileX;
        bool alternate;
        vec3 camera;  // where the level build puts the camera
    } cases[] = {
        {2.0f, 18, 3, false, {8.5f, -4, -10}},
        {1.6f, 15, 1, false, {6.7f, -4, -10}},
        {1.5f, 15, 1, true, {6.75f, -4, -10}},
        {16.0f / 9.0f, 16, 2, false, {7.5f, -4, -10}},
    };
    // Shapes 1.6 and 1.5 give the same map width and start column and differ only in the alternate
    // layout and a slightly shifted camera, so both are needed.
    for (const auto& c : cases) {
        levelWorld lw(c.aspect);
        lw.steps(1);
        const game& g = lw.controller();
        EXPECT_EQ(g.field().mapWidth, c.mapWidth) << c.aspect;
        EXPECT_EQ(g.field().levelStartTileX, c.levelStartTileX) << c.aspect;
        // A level is 11 columns wide, so the end column is one past its last: 3 + 11 = 14 on the
        // widest screen here.
        EXPECT_EQ(g.field().levelEndTileX, c.levelStartTileX + 11);
        EXPECT_EQ(g.alternateLayout(), c.alternate) << c.aspect;
        // The grid has one row more than the eight of a level, and its columns span the whole map
        // width, not just the level's 11.
        EXPECT_EQ(g.field().currentLevel().size(), 9u);
        EXPECT_EQ(g.field().currentLevel()[0].size(), static_cast<std::size_t>(c.mapWidth));

        // The camera is placed when a level is built, so a level has to be played before its
        // position can be checked.
        lw.playLevel(1, oneGhost);
        const vec3 at = mainCamera(lw.w)->object().position();
        EXPECT_NEAR(at.x, c.camera.x, 1e-5) << c.aspect;
        EXPECT_NEAR(at.y, c.camera.y, 1e-5);
        EXPECT_EQ(at.z, c.camera.z);
    }
}

TEST(gameStartup, keepsItsPermanentObjectsAndHidesThePlayField) {
    levelWorld lw;
    lw.steps(1);
    const game& g = lw.controller();
    EXPECT_FALSE(g.gameCanvas->activeSelf());
    ASSERT_NE(g.field().dummyBG, nullptr);
    const sceneObject& dummy = g.field().dummyBG->object();
    EXPECT_EQ(dummy.name, "Dummy backdrop");
    EXPECT_FALSE(dummy.activeSelf());
    // The hidden backdrop hangs under no parent, so clearing another object's children does not
    // reach it.
    EXPECT_EQ(dummy.parent(), nullptr);
    ASSERT_EQ(g.dontDestroyList().size(), 3u);  // the canvas, the touch marker, the rewind overlay
    EXPECT_EQ(g.dontDestroyList()[0], g.gameCanvas);
    ASSERT_NE(g.touchSprite(), nullptr);
    EXPECT_FALSE(g.touchSprite()->isEnabled());
    // No stop is recorded yet: -1 is no column of the map.
    EXPECT_EQ(g.field().rewindStop.xPos, -1);
    EXPECT_TRUE(g.field().rewindStop.firstObject);
    EXPECT_EQ(g.field().rewindBuffer.size(), 1024u);
}

TEST(gameFrameLoop, oneFramePerSetUpStateThenRunning) {
    levelWorld lw;
    lw.putLevel(1, levelTest::levelBytes(oneGhost));
    game& g = lw.controller();
    lw.startLevel(1);
    // The game counts as running as soon as it is started, before the first frame has moved it out
    // of its set-up.
    EXPECT_TRUE(g.gameIsRunning());
    const gameStates expected[] = {gameStates::creatingMap, gameStates::tidying, gameStates::running};
    for (gameStates state : expected) {
        lw.steps(1);
        EXPECT_EQ(g.gameState, state);
        // The canvas stays hidden through set-up, even in the frame that switches to running; the
        // first running step shows it.
        EXPECT_FALSE(g.gameCanvas->activeSelf());
    }
    // There is no tune before the first running step either, so code that runs during set-up must
    // allow for an empty source.
    EXPECT_FALSE(g.tuneSource());
    lw.steps(1);  // the fourth frame is the first running step
    EXPECT_TRUE(g.gameCanvas->activeSelf());
    ASSERT_TRUE(g.tuneSource());
    EXPECT_TRUE(g.tuneSource()->isPlaying());
    EXPECT_FLOAT_EQ(g.tuneSource()->volume, 0.8f);
    EXPECT_TRUE(g.field().firstrewindData);
    EXPECT_FALSE(g.levelComplete());
}

TEST(gameFrameLoop, levelWithoutEnemiesIsWonOnItsFirstRunningFrame) {
    levelWorld lw(2.0f, 0.5f);
    lw.playLevel(9, noEnemies);
    game& g = lw.controller();
    // Winning means no enemies are left, and this level has none, so the first running frame
    // already completes it.
    EXPECT_TRUE(g.levelComplete());
    EXPECT_EQ(lw.store.getInt("level_unlock_009"), 1);
    // Completion is saved once, on the winning frame, not when the front end returns.
    EXPECT_EQ(lw.saves, 1);
    // The level's tune stops in the same frame as the success tune starts, so the two do not play
    // over each other.
    EXPECT_FALSE(g.tuneSource()->isPlaying());
    EXPECT_TRUE(g.successTune->isPlaying());
    EXPECT_FLOAT_EQ(g.successTune->volume, 0.8f);
    EXPECT_TRUE(lw.fx(game::sfxNum::confetti).isPlaying());
    EXPECT_FLOAT_EQ(lw.fx(game::sfxNum::confetti).volume, 0.6f);
    EXPECT_TRUE(g.pWipe()->wiping);

    const auto cannons = topObjectsNamed(lw.w, "confettiCannon");
    ASSERT_EQ(cannons.size(), 2u);
    EXPECT_EQ(cannons[0]->localPosition, (vec3{0, -7, -10}));
    EXPECT_EQ(cannons[0]->localRotation, 0);
    // A screen of shape 2.0 has a map 18 columns wide, so the cannons stand at its left and right
    // edges, the right one turned by 90 degrees.
    EXPECT_EQ(cannons[1]->localPosition, (vec3{18, -7, -10}));
    EXPECT_EQ(cannons[1]->localRotation, 90);
}

TEST(gameFrameLoop, frontEndReturnsOnlyAfterTheSuccessTune) {
    levelWorld lw(2.0f, 0.5f);
    lw.playLevel(3, noEnemies);
    game& g = lw.controller();
    ASSERT_TRUE(g.levelComplete());
    int frames = 0;
    // While the success tune plays the game must stay in its running state, with the canvas shown
    // and the pending screen unchanged. The limit of 100 frames ends the test if the tune never
    // does.
    while (g.gameState == gameStates::running) {
        EXPECT_TRUE(g.successTune->isPlaying());
        EXPECT_EQ(staticVarsOf(lw.w).pendingScreen, staticVars::main);
        EXPECT_TRUE(g.gameCanvas->activeSelf());
        lw.steps(1);
        ASSERT_LT(++frames, 100);
    }
    EXPECT_FALSE(g.successTune->isPlaying());
    // Half a second in about 30 frames means a step is a sixtieth of a second; the tolerance of 1
    // allows for rounding at the end of the tune.
    EXPECT_NEAR(frames, 30, 1);  // the tune's half second
    EXPECT_EQ(staticVarsOf(lw.w).pendingScreen, staticVars::levelSelect);
    EXPECT_EQ(g.gameState, gameStates::inactive);
    EXPECT_FALSE(g.gameIsRunning());
    EXPECT_FALSE(g.gameCanvas->activeSelf());
    EXPECT_TRUE(g.frontendCanvas->activeSelf());
    EXPECT_TRUE(g.wallpaper->activeSelf());
    EXPECT_EQ(g.wallpaper->getComponent<wallpaper>()->shownStyle, game::levelStyles::caves);
    EXPECT_FALSE(g.pWipe()->wiping);
    EXPECT_TRUE(g.field().playerList.empty());
    // The canvas is itself in the permanent list but is not its own child, so two of the three
    // entries remain under it and the level's pieces are gone.
    EXPECT_EQ(g.gameCanvas->children().size(), g.dontDestroyList().size() - 1);
    // Still the one save from the winning frame: going back to the menus adds none.
    EXPECT_EQ(lw.saves, 1);
}

TEST(gameFrameLoop, enemiesLeftMeanNoWin) {
    levelWorld lw;
    lw.playLevel(1, oneGhost);
    game& g = lw.controller();
    EXPECT_EQ(g.field().monsterCount, 1);
    // With the ghost alive the level must stay open over several frames, not just the first.
    lw.steps(10);
    EXPECT_FALSE(g.levelComplete());
    g.field().monsterCount = 0;  // as when the last enemy bursts
    lw.steps(1);
    EXPECT_TRUE(g.levelComplete());
}

TEST(gameFrameLoop, quitLeavesWithoutStoringCompletion) {
    levelWorld lw;
    lw.playLevel(4, oneGhost);
    game& g = lw.controller();
    g.doQuit = true;
    lw.steps(1);
    // The request is cleared once handled, or the next level would quit on its first frames too.
    EXPECT_FALSE(g.doQuit);
    EXPECT_EQ(g.gameState, gameStates::inactive);
    // Leaving takes a single frame, as there is no success tune to wait for.
    EXPECT_EQ(staticVarsOf(lw.w).pendingScreen, staticVars::levelSelect);
    EXPECT_FALSE(g.tuneSource()->isPlaying());
    EXPECT_FALSE(lw.store.hasKey("level_unlock_004"));
    EXPECT_EQ(lw.saves, 0);
}

TEST(gameFrameLoop, themeSceneStaysForTheSameThemeAndIsReplacedOtherwise) {
    levelWorld lw;
    game& g = lw.controller();
    lw.playLevel(1, oneGhost, game::levelStyles::caves);
    scene* caves = lw.w.findScene("caves");
    ASSERT_NE(caves, nullptr);
    // The theme scene is loaded beside the main one without becoming the active scene, so new
    // objects still go to testMain.
    EXPECT_EQ(&lw.w.activeScene(), lw.w.findScene("testMain"));
    soundSource* firstTune = g.tuneSource().get();

    g.doQuit = true;
    lw.steps(1);
    lw.playLevel(2, oneGhost, game::levelStyles::caves);
    // The same scene and the same sound source, compared by address: a second level in the same
    // theme must not reload them.
    EXPECT_EQ(lw.w.findScene("caves"), caves);
    EXPECT_EQ(lw.w.scenes().size(), 2u);
    EXPECT_EQ(g.tuneSource().get(), firstTune);
    EXPECT_TRUE(g.tuneSource()->isPlaying());  // started again from the beginning

    g.doQuit = true;
    lw.steps(1);
    lw.playLevel(3, oneGhost, game::levelStyles::water);
    EXPECT_EQ(lw.w.findScene("caves"), nullptr);
    ASSERT_NE(lw.w.findScene("water"), nullptr);
    // Still two scenes, the main one and one theme, so the old theme was unloaded and not just
    // hidden.
    EXPECT_EQ(lw.w.scenes().size(), 2u);
    EXPECT_EQ(g.loadedScene(), game::levelStyles::water);
    EXPECT_EQ(&lw.w.activeScene(), lw.w.findScene("testMain"));
    ASSERT_TRUE(g.tuneSource());
    // The tune must belong to the new scene; a source kept from the old one would have gone with
    // it.
    EXPECT_EQ(&g.tuneSource()->object().owningScene(), lw.w.findScene("water"));
}

TEST(gameFrameLoop, winningTheLastLevelLoadsTheFinale) {
    levelWorld lw(2.0f, 0.1f);
    // Set to something other than main, so that the check for main below can only pass if winning
    // the last level changes it.
    staticVarsOf(lw.w).pendingScreen = staticVars::levelSelect;  // as level select leaves it
    lw.playLevel(100, noEnemies, game::levelStyles::spooky);
    ASSERT_TRUE(lw.controller().levelComplete());
    // Ten frames of a sixtieth of a second are about 0.17 seconds, enough for the success tune of
    // 0.1 to end.
    lw.steps(10);
    // The finale replaces the main scene and the theme scene together, leaving it alone in the
    // world.
    ASSERT_EQ(lw.w.scenes().size(), 1u);
    EXPECT_EQ(lw.w.activeScene().name(), "gameComplete");
    EXPECT_EQ(staticVarsOf(lw.w).pendingScreen, staticVars::main);
    EXPECT_EQ(lw.store.getInt("level_unlock_100"), 1);
}

TEST(gameFrameLoop, pauseMenuFlashesTheSelectedIconOnTheRealClock) {
    levelWorld lw;
    lw.playLevel(1, oneGhost);
    game& g = lw.controller();
    // A panel of plate, three digits and three icons, as the panel builds it.
    std::vector<spriteRenderer> panel(7);
    // Sprite 0 is the plate, 1 to 3 are the digits and 4 to 6 the icons.
    for (auto& s : panel) g.panelSprites.push_back(&s);
    // Each place is paired with its icon number, 2 to 4. Selecting icon 3 therefore picks the
    // second place, which is sprite 5.
    g.panelPositions = {{{15, -2}, 2}, {{15, -4}, 3}, {{15, -6}, 4}};
    g.gameState = gameStates::pauseMenu;
    g.pauseState = game::pauseStates::menu;
    g.panelIconIdx = 3;  // restart
    // Game time stands still in the pause menu, so a flash that ran on it would freeze.
    lw.w.time().setTimeScale(0);
    const colour yellow = staticVars::getColour(staticVars::yellow);
    int lit = 0;
    for (int frame = 0; frame < 60; ++frame) {
        lw.steps(1);
        // A cycle lasts half a second and is lit for its first quarter second.
        const bool on = std::fmod(lw.w.time().realClock(), 0.5) < 0.25;
        EXPECT_EQ(panel[5].tint, on ? yellow : white);
        EXPECT_EQ(panel[4].tint, white);
        EXPECT_EQ(panel[6].tint, white);
        lit += on;
    }
    // Sixty frames are one second, or two cycles with 15 lit frames each.
    EXPECT_EQ(lit, 30);  // 2 Hz, half the time on
    g.panelIconIdx = 1;  // "pause" has no icon: nothing flashes
    lw.steps(1);
    for (int i = 4; i < 7; ++i) EXPECT_EQ(panel[i].tint, white);
    // The list points into the local panel, which is destroyed before the world is, so it must be
    // emptied first.
    g.panelSprites.clear();
}

TEST(soundEffects, playsTheEffectsSourceAndRejectsUnknownEffects) {
    levelWorld lw;
    game& g = lw.controller();
    lw.steps(1);
    g.playFX(game::sfxNum::kick);
    EXPECT_TRUE(lw.fx(game::sfxNum::kick).isPlaying());
    EXPECT_FLOAT_EQ(lw.fx(game::sfxNum::kick).volume, 0.6f);
    EXPECT_FALSE(lw.fx(game::sfxNum::dig).isPlaying());

    // Each effect plays its own source and no other.
    auto stopAll = [&] {
        for (soundSource* source : g.fxSources)
            if (source) source->stop();
    };
    // Gives the numbers of the effects now playing, in rising order, so one comparison shows both
    // a missing sound and an extra one.
    auto playing = [&] {
        std::vector<int> on;
        for (int i = 0; i < game::sfxCount; ++i)
            if (g.fxSources[i] && g.fxSources[i]->isPlaying()) on.push_back(i);
        return on;
    };
    for (int i = 0; i < game::sfxCount; ++i) {
        ASSERT_NE(g.fxSources[i], nullptr) << i;
        // Silences what the last round started, or its source would be counted again.
        stopAll();
        g.playFX(static_cast<game::sfxNum>(i));
        EXPECT_EQ(playing(), std::vector<int>{i});
    }

    // One the layout leaves out is simply not played, nor anything in its place.
    stopAll();
    // An empty slot stands for an effect that has no source in the layout; playing it must be a
    // quiet no-op.
    g.fxSources[static_cast<int>(game::sfxNum::button)] = nullptr;
    g.playFX(game::sfxNum::button);
    EXPECT_EQ(playing(), std::vector<int>{});

    try {
        // A number that belongs to no effect is different from an empty slot: it is a programming
        // mistake, so it throws with the number in the message.
        g.playFX(static_cast<game::sfxNum>(12));
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unhandled fx: 12");
    }
}
