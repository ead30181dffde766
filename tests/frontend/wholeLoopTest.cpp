/*
 * Plays the front end and the game together: from the main screen into a level and back, straight
 * into a level by number, and into a level that will not load. Level data is passed to
 * frontendWorld by name, and a small hand-made level keeps the winning moves short. What the user
 * would see is compared in the form the harness writes it, through screenOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/frontendWorld.h"
#include "harness/frontendHarness.h"
#include "harness/jsonWriter.h"
#include "harness/playDriver.h"
#include "levelplay/staticVars.h"
#include "platform/audio/soundSource.h"
#include "platform/core/sceneObject.h"
#include "platform/ui/image.h"

using namespace kw;
using namespace kw::frontendTest;

namespace {

// Kesta two steps left of a monster on a floor: "RR" walks up to it and kicks it away.
std::vector<unsigned char> kickLevel() {
    // The level is 8 rows of 11 cells, and a cell's index is row × 11 + column. Kesta is therefore
    // at 67 and the monster at 69, both in row 6, with the wall filling row 7 from 77 to 87.
    std::vector<unsigned char> bytes(88, 0);
    bytes[6 * 11 + 1] = 7;                               // Kesta
    bytes[6 * 11 + 3] = 2;                               // monster
    for (int x = 0; x < 11; ++x) bytes[7 * 11 + x] = 5;  // wall
    return bytes;
}

// The front end's fields as they stand in a dump line, each followed by its comma.
std::string screenOf(const frontendWorld& run) {
    jsonWriter j;
    j.beginObject();
    writeFrontendState(run.w, j);
    j.endObject();
    // Cuts off the outer braces, so the fields stand as they would inside a larger object: {"a":1}
    // becomes "a":1 followed by a comma.
    return j.str().substr(1, j.str().size() - 2) + ',';
}

}  // namespace

TEST(frontendLoop, mainToLevelOneAndBackByKeysAlone) {
    device d;
    frontendWorld run(d, 2.0f, {{"Levels/lv_001", kickLevel()}});
    run.steps();
    EXPECT_EQ(screenOf(run), "\"screen\":\"main\",\"selected\":\"buttonPlayGame\",");
    run.submit();
    run.steps();
    EXPECT_EQ(screenOf(run), "\"screen\":\"levelSelect\",\"selected\":\"level001\",");
    run.submit();
    EXPECT_EQ(run.fe().currentScreen(), staticVars::none);
    // The first 16 characters are exactly the screen field with its comma, so the selection is
    // left out of the comparison.
    EXPECT_EQ(screenOf(run).substr(0, 16), "\"screen\":\"none\",");

    solutionDriver driver("RR");
    long frames = 0;
    // The driver supplies its input before the world steps, once per pass. The loop ends when
    // level select is back, and the limit of 2000 turns a level that is not won into a failed
    // check instead of an endless run.
    for (; frames < 2000 && run.fe().currentScreen() != staticVars::levelSelect; ++frames) {
        driver.step(run.w, run.input);
        run.steps();
    }
    ASSERT_EQ(run.fe().currentScreen(), staticVars::levelSelect) << "level not won in 2000 frames";
    EXPECT_FALSE(driver.stalled());
    EXPECT_EQ(run.store.getInt("level_unlock_001"), 1);
    sceneObject* level1 = run.fe().levelSelectScreen()->findChild("Panel/level001");
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ(level1->findChild("status")->getComponent<image>()->source, run.fe().tickTexture);
    // Clearing level 1 opened level 2, now the first level that is open and not cleared.
    EXPECT_EQ(run.selected(), "level002");
    EXPECT_TRUE(run.fe().titleTune->isPlaying());

    run.back();
    run.steps();
    EXPECT_EQ(screenOf(run), "\"screen\":\"main\",\"selected\":\"buttonPlayGame\",");
}

TEST(frontendHarness, levelFlagStartsTheLevelFromItsChapterAfterStartUp) {
    device d;
    d.text = storeText({{"chapter", 0}, {"music_vol", 40}, {"fx_vol", 40}, {"gfx_style", 0}});
    frontendWorld run(d, 2.0f, {{"Levels/lv_063", kickLevel()}});
    ASSERT_TRUE(startLevelFromFrontend(run.w, 63));  // before the first frame, as the harness calls it
    // A number beyond 100 is refused, and the refusal leaves the earlier request for 63 in place,
    // as the stored level number shows below.
    EXPECT_FALSE(startLevelFromFrontend(run.w, 101));
    run.steps();
    game& g = run.controller();
    EXPECT_EQ(g.field().graphicStyle, game::graphicsStyles::c64);  // the options were read first
    EXPECT_EQ(g.field().levelStyle, game::levelStyles::water);
    EXPECT_TRUE(g.gameIsRunning());
    EXPECT_EQ(run.store.getInt("level_number"), 63);
    // The store began with chapter 0. Starting level 63 moves it to index 5, the chapter that
    // holds that level.
    EXPECT_EQ(run.store.getInt("chapter"), 5);
    EXPECT_FALSE(run.fe().object().activeSelf());
    EXPECT_FALSE(g.wallpaper->activeSelf());
    EXPECT_NE(run.w.findScene("water"), nullptr);
    EXPECT_EQ(screenOf(run).substr(0, 16), "\"screen\":\"none\",");
}

TEST(frontendLoop, aLevelThatCannotBeLoadedReturnsToLevelSelect) {
    device d;
    frontendWorld run(d);  // no level files at all
    run.steps();
    run.submit();
    run.steps();
    run.submit();
    // Gives the failed load a few frames to bring the front end back.
    run.steps(5);
    EXPECT_EQ(run.fe().currentScreen(), staticVars::levelSelect);
    EXPECT_TRUE(run.fe().object().activeSelf());
    EXPECT_FALSE(run.controller().gameIsRunning());
    EXPECT_EQ(run.selected(), "level001");
}
