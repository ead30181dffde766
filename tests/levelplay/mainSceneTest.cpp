/*
 * Loads the registered main scene and theme scenes with their own content and checks that they fit
 * the controller. The first test inspects the wiring after a single step; the second starts level
 * 63, lets it run, forces a win and follows the game back to the front end. Both use a fixture
 * that sets the store and the level file before loading the scene. A fresh fixture per test keeps
 * progress stored by one out of the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/mainScene.h"
#include "harness/frontendHarness.h"
#include "harness/levelDump.h"
#include "levelplay/game.h"
#include "levelplay/gameServices.h"
#include "levelplay/levelWorld.h"
#include "levelplay/staticVars.h"
#include "platform/audio/soundSource.h"
#include "platform/core/world.h"
#include "platform/render/animationPlayer.h"
#include "platform/render/camera.h"
#include "platform/storage/resources.h"
#include "platform/storage/settingsStore.h"
#include "platform/ui/textLabel.h"

using namespace kw;

namespace {

// The real main scene and theme scenes with their art and sounds, a level file in memory.
struct mainSceneWorld {
    world w;
    settingsStore store = settingsStore::inMemory();
    // It has a single M, which is why the second test expects a monsterCount of 1.
    std::vector<unsigned char> level = levelTest::levelBytes(R"(
        ...........
        ...........
        ...K.......
        ..#####....
        ...........
        .......M...
        ..#######..
        ...........)");
    // Members are initialised in declaration order, and each of these points into the one before:
    // table into level, files into table. Moving level below table would take the pointer and size
    // of a vector that does not exist yet.
    embeddedFile table[2] = {{"Levels/lv_063", level.data(), level.size()}, {nullptr, nullptr, 0}};
    resources files{std::nullopt, table};

    mainSceneWorld() {
        w.services.store = &store;
        w.services.files = &files;
        registerMainScene(w);
        registerThemeScenes(w);
        w.loadSceneAdditive(mainSceneName);
    }
    // The result of findGame is dereferenced unchecked, so the main scene must be loaded first.
    game& controller() { return *findGame(w); }
};

}  // namespace

TEST(mainScene, givesTheControllerEveryFieldItUses) {
    mainSceneWorld m;
    m.w.step();
    game& g = m.controller();
    EXPECT_EQ(g.object().name, "game");
    EXPECT_EQ(g.gameCanvas->name, "gameCanvas");
    EXPECT_FALSE(g.gameCanvas->activeSelf());
    ASSERT_NE(g.touchRenderer, nullptr);
    EXPECT_EQ(g.touchRenderer->parent(), g.gameCanvas);
    EXPECT_TRUE(g.touchRenderer->getComponent<animationPlayer>()->hasClip("touchPulse"));
    ASSERT_NE(g.rewindEffect, nullptr);
    EXPECT_EQ(g.rewindEffect->parent(), g.gameCanvas);
    EXPECT_NE(g.pWipe(), nullptr);
    ASSERT_NE(g.pauseMenu, nullptr);
    EXPECT_FALSE(g.pauseMenu->activeSelf());
    EXPECT_NE(g.pauseMenu->getComponentInChildren<textLabel>(true), nullptr);
    ASSERT_NE(g.tutorialPanel, nullptr);
    EXPECT_NE(g.tutorialPanel->findChild("Panel"), nullptr);
    EXPECT_TRUE(g.frontendCanvas->activeSelf());
    EXPECT_TRUE(g.wallpaper->activeSelf());
    EXPECT_EQ(mainCamera(m.w)->orthographicSize, 4.5f);

    EXPECT_EQ(g.field().tilesC64.size(), 110u);
    EXPECT_EQ(g.field().tilesC64Gray.size(), 110u);
    EXPECT_EQ(g.field().tilesAmiga.size(), 145u);
    EXPECT_EQ(g.field().tilesAmigaGray.size(), 145u);
    for (const objectTemplate* t :
         {&g.wallTemplate, &g.ladderTemplate, &g.monsterTemplate, &g.rockTemplate, &g.dirtTemplate,
          &g.ghostTemplate, &g.kestaTemplate, &g.backdropTemplate, &g.bgShadowTemplate,
          &g.panelButtonTemplate, &g.panelNumberTemplate, &g.confettiCannon, &g.touchRendererTemplate})
        EXPECT_TRUE(static_cast<bool>(*t)) << t->name;
    // The null check is an ASSERT because the next line dereferences the source; a plain EXPECT
    // would go on and crash.
    for (soundSource* fx : g.fxSources) {
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE(fx->clip);
    }
    ASSERT_NE(g.successTune, nullptr);
    EXPECT_LT(g.successTune->clip->lengthSeconds(), 6.0);
}

TEST(mainScene, aLevelRunsWithTheRealContent) {
    mainSceneWorld m;
    m.w.step();
    // The number matches the file "Levels/lv_063" in the fixture. No style is passed in, yet the
    // water style and the "water" scene are expected below.
    ASSERT_TRUE(startLevelFromFrontend(m.w, 63));
    for (int i = 0; i < 4; ++i) m.w.step();
    game& g = m.controller();
    EXPECT_EQ(g.gameState, game::gameStates::running);
    EXPECT_EQ(g.field().levelStyle, game::levelStyles::water);
    EXPECT_TRUE(g.gameCanvas->activeSelf());
    ASSERT_TRUE(g.tuneSource());
    EXPECT_EQ(g.tuneSource()->object().name, "tune");
    EXPECT_EQ(g.tuneSource()->object().owningScene().name(), "water");
    EXPECT_TRUE(g.tuneSource()->isPlaying());
    EXPECT_EQ(g.field().monsterCount, 1);
    // Two seconds at 60 frames a second, after which the fade must be over.
    for (int i = 0; i < 120; ++i) m.w.step();
    EXPECT_FALSE(g.field().fading);

    g.field().monsterCount = 0;  // as when the monster bursts
    int frames = 0;
    // The limit of 480 frames keeps a win that never finishes from hanging the test; the check
    // after the loop then fails.
    while (g.gameState != game::gameStates::inactive && frames < 60 * 8) {
        m.w.step();
        ++frames;
    }
    EXPECT_EQ(g.gameState, game::gameStates::inactive);
    // Winning stores the unlock key under the three-digit level number.
    EXPECT_EQ(m.store.getInt("level_unlock_063"), 1);
    EXPECT_EQ(staticVarsOf(m.w).pendingScreen, staticVars::levelSelect);
    EXPECT_TRUE(g.frontendCanvas->activeSelf());
}
