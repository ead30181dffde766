/*
 * Checks the finale's wait: presses are ignored until it has been up for more than five seconds,
 * and after that a press or the fire button brings back the main scene. Tests enter through
 * enterFinale(), mostly set the script's timer near the limit instead of running all the frames,
 * and judge the outcome by which scene is loaded.
 */
#include <gtest/gtest.h>

#include "content/gameCompleteScene.h"
#include "content/mainScene.h"
#include "frontend/frontendWorld.h"
#include "frontend/gameComplete.h"
#include "levelplay/gameServices.h"
#include "levelplay/staticVars.h"
#include "platform/audio/soundSource.h"
#include "platform/core/sceneObject.h"
#include "platform/ui/textLabel.h"

using namespace kw;
using namespace kw::frontendTest;

namespace {

// The reference is good only while the finale is loaded, so take it after enterFinale() and drop
// it once a press has left the screen.
gameComplete& finaleScript(const world& w) {
    sceneObject* o = w.find("gameComplete");
    if (!o) throw std::logic_error("no game-complete script");
    return *o->getComponent<gameComplete>();
}

bool mainSceneLoaded(const world& w) { return w.findScene(mainSceneName) != nullptr; }

// The program after winning level 100: the finale loaded in place of everything.
void enterFinale(frontendWorld& run) {
    run.steps();
    // Names the screen the front end opens on when the main scene comes back; the test of the
    // return checks it.
    staticVarsOf(run.w).pendingScreen = staticVars::main;
    run.w.loadSceneSingle(gameCompleteSceneName);
    run.steps(2);  // loaded at the end of one frame, started in the next
    ASSERT_FALSE(mainSceneLoaded(run.w));
}

void press(frontendWorld& run) {
    run.input.pointerDown(1, {10, 10});
    run.steps();
    run.input.pointerUp(1, {10, 10});
    run.steps();
}

}  // namespace

TEST(gameComplete, ignoresPressesUntilMoreThanFiveSeconds) {
    // 5.0 is the edge itself and must still be refused. From 4.9 the two frames of press() only
    // reach about 4.93.
    for (float shown : {4.9f, 5.0f}) {
        SCOPED_TRACE(shown);
        device d;
        frontendWorld run(d);
        enterFinale(run);
        gameComplete& finale = finaleScript(run.w);
        EXPECT_FALSE(finale.continuePrompt->activeSelf());
        finale.timer = shown;  // presses arrive between frames, before the next step adds its time
        press(run);
        EXPECT_FALSE(mainSceneLoaded(run.w));
        EXPECT_NE(run.w.find("gameComplete"), nullptr);
    }
}

// Counted from the screen's first frame: after 300 frames of 1/60 s the screen has been up for
// exactly 5 seconds, which is not more than 5.
TEST(gameComplete, fiveSecondsOfFramesAreNotMoreThanFive) {
    for (const int frames : {300, 301}) {
        SCOPED_TRACE(frames);
        device d;
        frontendWorld run(d);
        enterFinale(run);
        gameComplete& finale = finaleScript(run.w);
        // enterFinale() has already run frames in the finale, so the count starts again from here.
        finale.timer = 0;
        run.steps(frames);
        press(run);
        // 301 frames make about 5.017 s, the first whole frame past the limit.
        EXPECT_EQ(mainSceneLoaded(run.w), frames == 301);
    }
}

TEST(gameComplete, aPressHeldAcrossFiveSecondsDoesNotCount) {
    device d;
    frontendWorld run(d);
    enterFinale(run);
    gameComplete& finale = finaleScript(run.w);
    finale.timer = 4.9f;
    run.input.pointerDown(1, {10, 10});
    // 4.9 s plus 30 frames of 1/60 s is 5.4 s. The prompt is up by then, but the press began too
    // early to count.
    run.steps(30);  // past 5.1 s, still held
    EXPECT_GT(finale.timer, 5.1f);
    EXPECT_TRUE(finale.continuePrompt->activeSelf());
    EXPECT_FALSE(mainSceneLoaded(run.w));
    // Letting go after the limit is not a new press, so the finale stays.
    run.input.pointerUp(1, {10, 10});
    run.steps();
    EXPECT_FALSE(mainSceneLoaded(run.w));
}

TEST(gameComplete, aPressAfterFiveSecondsReturnsToTheMainScreenAndChapterNine) {
    device d;
    // Chapters are stored from 0, so 8 shows as "Chapter Nine" below. Volumes are percentages: 60
    // plays at 0.6.
    d.text = storeText({{"chapter", 8}, {"music_vol", 60}, {"fx_vol", 60}, {"gfx_style", 1}});
    frontendWorld run(d);
    enterFinale(run);
    gameComplete& finale = finaleScript(run.w);
    finale.timer = 5.1f;
    press(run);
    ASSERT_TRUE(mainSceneLoaded(run.w));
    EXPECT_EQ(run.w.findScene(gameCompleteSceneName), nullptr);
    // Fetched only now: the finale replaced the first main scene, so a front end taken before it
    // would be gone.
    frontend& f = run.fe();
    EXPECT_EQ(f.currentScreen(), staticVars::main);
    EXPECT_TRUE(f.titleTune->isPlaying());
    EXPECT_FLOAT_EQ(f.titleTune->volume, 0.6f);
    EXPECT_EQ(run.selected(), "buttonPlayGame");
    run.submit();
    run.steps();
    EXPECT_EQ(f.currentScreen(), staticVars::levelSelect);
    EXPECT_EQ(f.levelSelectScreen()->findChild("title/chapterNumber")->getComponent<textLabel>()->text,
              "Chapter Nine");
}

TEST(gameComplete, fireLeavesTooForKeyboardAndPadPlayers) {
    device d;
    frontendWorld run(d);
    enterFinale(run);
    finaleScript(run.w).timer = 6;
    // No pointer is involved, so the finale has to answer the fire button by itself.
    run.input.gameButtonDown(gameButton::fire);
    run.steps();
    run.input.gameButtonUp(gameButton::fire);
    run.steps();
    EXPECT_TRUE(mainSceneLoaded(run.w));
}
