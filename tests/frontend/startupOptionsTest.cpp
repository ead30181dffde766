/*
 * Checks how the front end reads, limits, applies and stores its options, and where the selection
 * lands when screens change. Each frontendWorld stands for one start of the program, and a device
 * shared by several of them carries the saved text from one to the next. Tests that restart put
 * the earlier world in its own block, so that it has ended before the next one reads the device.
 * Options take effect in the running world at once, but reach the device through the back action.
 */
#include <gtest/gtest.h>

#include "frontend/frontendWorld.h"
#include "levelplay/gameServices.h"
#include "levelplay/staticVars.h"
#include "platform/audio/soundSource.h"
#include "platform/core/sceneObject.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

using namespace kw;
using namespace kw::frontendTest;

namespace {

// The tick is the child object named "lock"; its active flag decides whether it shows.
bool tickShown(const button* b) { return b->object().findChild("lock")->activeSelf(); }

// The graphics style in force, with the tick on its button and not on the other one.
::testing::AssertionResult showsStyle(const frontendWorld& run, game::graphicsStyles style) {
    const bool eight = tickShown(run.fe().eightBitButton), sixteen = tickShown(run.fe().sixteenBitButton);
    // Comparing the 16-bit tick with the style settles one button, and eight != sixteen rules out
    // both or neither. For c64 the ticks must be 8-bit on and 16-bit off; if both were on, the
    // first comparison would already fail.
    if (run.field().graphicStyle == style && sixteen == (style == game::graphicsStyles::amiga) &&
        eight != sixteen)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "style " << static_cast<int>(run.field().graphicStyle)
                                         << ", ticks: 8-bit " << eight << ", 16-bit " << sixteen;
}

}  // namespace

TEST(frontendStartup, firstStartWritesAndSavesTheDefaultsAndLaterStartsReadThem) {
    // The device is declared outside the block, so what the first world saved is still there after
    // that world has ended.
    device d;
    {
        frontendWorld run(d);
        run.steps();
        EXPECT_EQ(run.store.getInt("chapter"), 0);
        EXPECT_EQ(run.store.getInt("music_vol"), 100);
        EXPECT_EQ(run.store.getInt("fx_vol"), 100);
        EXPECT_EQ(run.store.getInt("gfx_style"), 1);
        EXPECT_GE(d.saves, 1);
        // Looks at the device's text and not at the run's store, which proves that the default was
        // really saved.
        EXPECT_NE(d.text.find("gfx_style=1"), std::string::npos);
        EXPECT_TRUE(showsStyle(run, game::graphicsStyles::amiga));
        EXPECT_FALSE(run.fe().buttonHowToPlay->activeSelf());
        EXPECT_EQ(run.fe().currentScreen(), staticVars::main);
        EXPECT_EQ(run.selected(), "buttonPlayGame");
    }
    // Replaces the saved text with values that all differ from the defaults, so a start that
    // ignored the text would be noticed.
    d.text = storeText({{"chapter", 4}, {"music_vol", 30}, {"fx_vol", 55}, {"gfx_style", 0}});
    frontendWorld second(d);
    second.steps();
    EXPECT_EQ(second.fe().chapter(), 4);
    EXPECT_EQ(staticVarsOf(second.w).musicVolume, 30);
    EXPECT_EQ(staticVarsOf(second.w).fxVolume, 55);
    EXPECT_TRUE(showsStyle(second, game::graphicsStyles::c64));
}

TEST(frontendStartup, damagedOptionsAreKeptInRange) {
    device d;
    // Each value lies outside its range. Chapter 40 becomes 8, the last index; volume 900 becomes
    // 100 and -3 becomes 0. Style 7 ends as c64 and not as the default amiga.
    d.text = storeText({{"chapter", 40}, {"music_vol", 900}, {"fx_vol", -3}, {"gfx_style", 7}});
    frontendWorld run(d);
    run.steps();
    EXPECT_EQ(run.fe().chapter(), 8);
    EXPECT_EQ(staticVarsOf(run.w).musicVolume, 100);
    EXPECT_EQ(staticVarsOf(run.w).fxVolume, 0);
    EXPECT_EQ(run.field().graphicStyle, game::graphicsStyles::c64);
}

TEST(frontendOptions, areStoredOnlyWhenLeftThroughBack) {
    device d;
    {
        // Start-up has already saved the defaults, so the next start finds volume 100 and amiga in
        // the store. The changes made in this block live in the running world and are lost with
        // it.
        frontendWorld run(d);
        run.steps();
        run.nav(navDirection::down);
        ASSERT_EQ(run.selected(), "buttonOptions");
        run.submit();
        run.steps();
        ASSERT_EQ(run.fe().currentScreen(), staticVars::options);
        EXPECT_EQ(run.selected(), "buttonOptionsBack");
        EXPECT_EQ(run.fe().musicSlider->value(), 100);
        run.fe().musicSlider->setValue(20);
        run.fe().eightBitButton->click();
        EXPECT_TRUE(showsStyle(run, game::graphicsStyles::c64));
        // The program ends here, without back.
    }
    {
        frontendWorld run(d);
        run.steps();
        EXPECT_EQ(staticVarsOf(run.w).musicVolume, 100);
        EXPECT_EQ(run.field().graphicStyle, game::graphicsStyles::amiga);
        // Opens the screen directly this time. The fx volume is the value to watch, because amiga
        // is already in force when its button is clicked.
        run.fe().startOptions();
        run.steps();
        run.fe().fxSlider->setValue(35);
        run.fe().sixteenBitButton->click();
        run.back();  // the back key confirms like the back button
        run.steps();
        EXPECT_EQ(run.fe().currentScreen(), staticVars::main);
        EXPECT_EQ(run.selected(), "buttonOptions");
    }
    // A third start, which can know the value 35 only from what the back key stored.
    frontendWorld run(d);
    run.steps();
    EXPECT_EQ(staticVarsOf(run.w).fxVolume, 35);
    EXPECT_EQ(run.field().graphicStyle, game::graphicsStyles::amiga);
}

TEST(frontendOptions, musicSliderSetsTheWholeVolumeAndTheTitleTuneAtOnce) {
    device d;
    frontendWorld run(d);
    run.steps();
    ASSERT_TRUE(run.fe().titleTune->isPlaying());
    run.fe().startOptions();
    run.steps();
    // The fraction is cut off, not rounded: 57.9 gives 57. The tune then plays at 57 / 100 = 0.57,
    // so it follows the whole number and not the slider's raw value. In the same way 12.99 gives
    // 12.
    run.fe().musicSlider->setValue(57.9f);
    EXPECT_EQ(staticVarsOf(run.w).musicVolume, 57);
    EXPECT_FLOAT_EQ(run.fe().titleTune->volume, 0.57f);
    run.fe().fxSlider->setValue(12.99f);
    EXPECT_EQ(staticVarsOf(run.w).fxVolume, 12);
}

TEST(frontendOptions, keysReachEveryOptionAndMoveTheSliders) {
    device d;
    frontendWorld run(d);
    run.steps();
    run.fe().startOptions();
    run.steps();
    // The walk starts at the back button and goes upwards: flashing, then the sharp and fill pair,
    // then the two style buttons, then the fx and music sliders.
    run.nav(navDirection::up);
    EXPECT_EQ(run.selected(), "flashingButton");
    run.submit();
    EXPECT_TRUE(run.field().reduceFlashing);
    run.nav(navDirection::up);
    EXPECT_EQ(run.selected(), "sharpButton");
    run.nav(navDirection::right);
    EXPECT_EQ(run.selected(), "fillButton");
    // Returns to the left column first, so that the next step up lands on the 8-bit button.
    run.nav(navDirection::left);
    run.nav(navDirection::up);
    EXPECT_EQ(run.selected(), "eightBitButton");
    run.nav(navDirection::right);
    EXPECT_EQ(run.selected(), "sixteenBitButton");
    run.nav(navDirection::left);
    run.submit();
    EXPECT_EQ(run.field().graphicStyle, game::graphicsStyles::c64);
    run.nav(navDirection::up);
    EXPECT_EQ(run.selected(), "fxSlider");
    run.nav(navDirection::up);
    EXPECT_EQ(run.selected(), "musicSlider");
    // On a slider, left changes the value instead of moving the selection. One press takes off 5,
    // from 100 to 95.
    run.nav(navDirection::left);
    EXPECT_EQ(staticVarsOf(run.w).musicVolume, 95);
    run.nav(navDirection::down);
    EXPECT_EQ(run.selected(), "fxSlider");
}

// Returning to the main screen selects the button that leads to the screen just left: credits
// first, then PLAY after level select. The logo is switched off with the main screen and comes
// back with it.
TEST(frontendScreens, backSelectsTheButtonOfTheScreenLeft) {
    device d;
    frontendWorld run(d);
    run.steps();
    run.fe().startCredits();
    run.steps();
    EXPECT_EQ(run.fe().currentScreen(), staticVars::credits);
    EXPECT_TRUE(run.fe().creditsScreen->activeSelf());
    EXPECT_FALSE(run.fe().mainScreen->activeSelf());
    EXPECT_FALSE(run.fe().logoMask->activeSelf());
    EXPECT_EQ(run.selected(), "buttonCreditsBack");
    run.submit();
    run.steps();
    EXPECT_EQ(run.fe().currentScreen(), staticVars::main);
    EXPECT_TRUE(run.fe().logoOverlay->activeSelf());
    EXPECT_EQ(run.selected(), "buttonCredits");

    run.fe().startLevelSelect();
    run.steps();
    EXPECT_EQ(run.fe().currentScreen(), staticVars::levelSelect);
    run.back();
    run.steps();
    EXPECT_EQ(run.fe().currentScreen(), staticVars::main);
    EXPECT_EQ(run.selected(), "buttonPlayGame");
    EXPECT_FALSE(run.fe().levelSelectScreen()->activeSelf());  // hidden, not destroyed
}
