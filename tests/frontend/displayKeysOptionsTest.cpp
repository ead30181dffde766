// Fullscreen, scaling and the player's keys: set on the options and key screens, stored, and
// in force again after a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/frontendWorld.h"
#include "platform/render/displayOptions.h"
#include "platform/ui/button.h"
#include "platform/ui/textLabel.h"

using namespace kw;
using namespace kw::frontendTest;

namespace {

// A desktop run: the device can go fullscreen.
struct desktopRun {
    explicit desktopRun(device& d) : run(d) {
        // Set before the first frame, so the front end finds it from the start. Without it the
        // fullscreen button stays hidden and its click changes nothing, as a test below shows.
        run.w.service<displayOptions>().canFullscreen = true;
        run.steps();
    }
    frontendWorld run;
    displayOptions& display() { return run.w.service<displayOptions>(); }
};

// Down and up each get a frame of their own, so the game sees the key held for one frame and then
// released.
void press(frontendWorld& run, keyCode k) {
    run.input.keyDown(k);
    run.steps();
    run.input.keyUp(k);
    run.steps();
}

std::string status(const frontendWorld& run) { return run.fe().keysStatus->text; }

}  // namespace

TEST(displayAndKeyOptions, eachOptionIsStoredAndInForceAfterARestart) {
    // One option: the key its value has in the stored text, how a player sets it, and how to tell
    // that it took effect.
    struct optionCase {
        const char* name;
        std::function<void(frontendWorld&)> set;
        std::function<bool(desktopRun&)> inForce;
    };
    const std::vector<optionCase> cases = {
        {"fullscreen", [](frontendWorld& r) { r.fe().fullscreenButton->click(); },
         [](desktopRun& r) { return r.display().fullscreen; }},
        {"fill_scaling", [](frontendWorld& r) { r.fe().fillButton->click(); },
         [](desktopRun& r) { return r.display().fillScaling; }},
        {"key_pause",
         [](frontendWorld& r) {
             r.fe().startKeys();
             // The clicked row waits for the next key, so K becomes the key for pause.
             r.fe().keyRows[std::size_t(boundAction::pause)]->click();
             press(r, keyCode::k);
         },
         [](desktopRun& r) { return r.run.input.bindings().keyOf(boundAction::pause) == keyCode::k; }},
    };
    for (const optionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The device outlives both runs and is all they share; whatever the second run knows of
        // the first came through its text.
        device d;
        {
            desktopRun first(d);
            first.run.fe().startOptions();
            first.run.steps();
            // The option must start out off, or the checks after setting it would prove nothing.
            EXPECT_FALSE(c.inForce(first));
            c.set(first.run);
            EXPECT_TRUE(c.inForce(first));
            first.run.back();  // out of the key screen, or the options
            first.run.back();
        }
        EXPECT_NE(d.text.find(c.name), std::string::npos) << d.text;
        desktopRun second(d);
        EXPECT_TRUE(c.inForce(second));
    }
}

TEST(displayAndKeyOptions, fullscreenIsOfferedOnlyWhereTheDeviceCanAndScalingEverywhere) {
    device d;
    frontendWorld run(d);
    run.steps();
    run.fe().startOptions();
    run.steps();
    EXPECT_FALSE(run.fe().fullscreenButton->object().activeInHierarchy());
    EXPECT_TRUE(run.fe().fillButton->object().activeInHierarchy());
    // Calling click() from code passes by the hiding, so this shows that the setting itself stays
    // off, not just that a player cannot see the button.
    run.fe().fullscreenButton->click();
    EXPECT_FALSE(run.w.service<displayOptions>().fullscreen);
}

TEST(displayAndKeyOptions, aKeyTakenByAnotherActionSwapsAndFixedKeysAreRefused) {
    device d;
    frontendWorld run(d);
    run.steps();
    run.fe().startOptions();
    run.steps();
    run.fe().startKeys();
    run.steps();
    EXPECT_EQ(run.selected(), "keyLeft");
    auto choose = [&](boundAction a, keyCode k) {
        run.fe().keyRows[std::size_t(a)]->click();
        run.steps();
        press(run, k);
    };
    // A reference to the live bindings, so each check below reads them as the last choice left
    // them.
    const keyBindings& keys = run.input.bindings();
    choose(boundAction::left, keyCode::j);
    EXPECT_EQ(keys.keyOf(boundAction::left), keyCode::j);
    EXPECT_EQ(status(run), "LEFT IS NOW J");
    choose(boundAction::right, keyCode::j);
    EXPECT_EQ(keys.keyOf(boundAction::right), keyCode::j);
    // Right held D and takes J from left, so left gets D in exchange. Neither action ends up
    // without a key.
    EXPECT_EQ(keys.keyOf(boundAction::left), keyCode::d);
    EXPECT_EQ(status(run), "SWAPPED WITH LEFT");
    choose(boundAction::fire, keyCode::enter);
    // The refused Enter leaves fire on the key it had, Space.
    EXPECT_EQ(keys.keyOf(boundAction::fire), keyCode::space);
    EXPECT_EQ(status(run), "ENTER CANNOT BE USED");
    // Escape keeps the key and does not leave the screen.
    choose(boundAction::hint, keyCode::escape);
    EXPECT_EQ(keys.keyOf(boundAction::hint), keyCode::h);
    EXPECT_TRUE(run.fe().keysOpen());
    // A tap elsewhere while a row waits keeps its key too.
    run.fe().keyRows[std::size_t(boundAction::up)]->click();
    run.input.pointerDown(mousePointerId, {1, 1});
    run.steps();
    run.input.pointerUp(mousePointerId, {1, 1});
    // The tap has already ended the row's wait, so M reaches no row and up stays on W.
    press(run, keyCode::m);
    EXPECT_EQ(keys.keyOf(boundAction::up), keyCode::w);
    EXPECT_EQ(status(run), "NOT CHANGED");

    run.fe().resetKeys();
    // Compares the whole set, so the J and D left over from the swap must be gone too.
    EXPECT_EQ(keys, keyBindings::defaults());
    // No row waits for a key now, so the same Escape that only cancelled a choice above closes the
    // key screen.
    press(run, keyCode::escape);
    EXPECT_FALSE(run.fe().keysOpen());
    EXPECT_EQ(run.fe().currentScreen(), staticVars::options);
    EXPECT_EQ(run.selected(), "buttonKeys");
}
