// A fire press does not outlive a pause menu, a confirmation dialog or a tutorial: let go while
// one is up, or still held when it closes, it neither rewinds nor switches afterwards; and the
// press that closes one is not a fire press in play.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/panelIcon.h"
#include "platform/ui/button.h"
#include "rewind/playWorld.h"

using namespace kw;
using playTest::overAFloor;
using playTest::playWorld;

namespace {

// Press and release fall in separate frames, so the game sees the button down for a frame before
// it goes up.
void clickIcon(playWorld& pw, int type) {
    pw.pressAt(pw.icon(type));
    pw.frame();
    pw.releaseAt(pw.icon(type));
    pw.frame();
}

// A failed ASSERT returns from this helper only; the calling test carries on.
void answerNo(playWorld& pw) {
    ASSERT_TRUE(pw.g().pauseMenu->findChild("frame/no")->getComponent<button>()->click());
    pw.frame();
}

struct overlay {
    const char* name;
    std::function<void(playWorld&)> open, close;
};

// Each open must bring the time scale to 0 and each close must bring it back to 1, as the test
// asserts after both calls.
const overlay overlays[] = {
    {"pause menu", [](playWorld& pw) { pw.tapKey(gameButton::pause); },
     [](playWorld& pw) { pw.tapKey(gameButton::pause); }},
    {"restart dialog", [](playWorld& pw) { clickIcon(pw, panelIcon::restart); }, answerNo},
    {"quit dialog", [](playWorld& pw) { clickIcon(pw, panelIcon::quit); }, answerNo},
    {"quit dialog from the pause menu",
     [](playWorld& pw) {
         // The dialog opens on top of the pause menu here, yet a single "no" has to lead all the
         // way back to play.
         pw.tapKey(gameButton::pause);
         clickIcon(pw, panelIcon::quit);
     },
     answerNo},
    {"tutorial",
     [](playWorld& pw) {
         // The test plays level 2, which has no tutorial, so the number is changed to make
         // startTutorial show one.
         pw.g().levelNumber = 1;
         pw.g().startTutorial();
         pw.frame();
     },
     [](playWorld& pw) {
         pw.g().closeTutorial();
         pw.frame();
     }},
};

}  // namespace

TEST(overlayFire, aFirePressDoesNotOutliveAModalOverlay) {
    for (const overlay& o : overlays) {
        for (bool letGoInside : {true, false}) {
            SCOPED_TRACE(std::string(o.name) + (letGoInside ? ", let go inside" : ", held through"));
            playWorld pw;
            pw.play(2, overAFloor(".K.....W...", ".........M."));
            game& g = pw.g();
            // The step takes the character from column 1 to column 2, the column it must still
            // hold at the end.
            pw.step(gameButton::right);  // history to rewind
            pw.hold(gameButton::fire);
            pw.frame();
            ASSERT_TRUE(g.firePressed());

            o.open(pw);
            ASSERT_EQ(g.engine().time().timeScale(), 0);
            if (letGoInside) {
                pw.letGo(gameButton::fire);
                pw.frame();
            }
            o.close(pw);
            ASSERT_EQ(g.engine().time().timeScale(), 1);
            EXPECT_FALSE(g.firePressed());

            // Kept over 90 frames, so a rewind that starts and stops again in between is still
            // caught.
            bool rewound = false;
            for (int i = 0; i < 90; ++i) {
                pw.frame();
                rewound = rewound || g.field().rewinding;
            }
            // When fire was held through, this is its real release. When it was let go inside, it
            // is a second release with no press before it, which must do nothing either.
            pw.letGo(gameButton::fire);
            pw.frame();
            pw.rest();
            EXPECT_FALSE(rewound);
            EXPECT_EQ(pw.character(0)->getTileX(), pw.lw.column(2));
            // A short press would hand control to the other character, so the first one has to
            // remain active.
            EXPECT_TRUE(pw.character(0)->activePlayer) << "a release after the overlay is no short press";
        }
    }
}

// The control goes down while the overlay is up and closes it, then stays down for five frames of
// play. Neither that hold nor the later release may count as fire.
TEST(overlayFire, thePressThatClosesAnOverlayIsNoFirePressInPlay) {
    struct closingCase {
        const char* name;
        bool dialog;  // the restart dialog's "no", else the tutorial's button
        std::function<void(playWorld&, bool down)> control;
    };
    const closingCase cases[] = {
        {"tutorial, Space", false,
         [](playWorld& pw, bool down) {
             down ? pw.input.keyDown(keyCode::space) : pw.input.keyUp(keyCode::space);
         }},
        {"tutorial, pad A", false,
         [](playWorld& pw, bool down) {
             down ? pw.input.padButtonDown(0, padButton::a) : pw.input.padButtonUp(0, padButton::a);
         }},
        {"restart dialog, Enter", true,
         [](playWorld& pw, bool down) {
             down ? pw.input.keyDown(keyCode::enter) : pw.input.keyUp(keyCode::enter);
         }},
    };
    for (const closingCase& c : cases) {
        SCOPED_TRACE(c.name);
        playWorld pw;
        pw.play(1, overAFloor(".K.....W...", ".........M."));  // level 1 has a tutorial
        game& g = pw.g();
        ASSERT_TRUE(g.tutorialPanel->activeSelf());
        // Level 1 opens with its tutorial, so that has to be closed before the restart icon can be
        // used.
        if (c.dialog) {
            g.closeTutorial();
            clickIcon(pw, panelIcon::restart);
            // Enter acts on the selected element, so "no" is selected explicitly.
            pw.ui.setSelected(g.pauseMenu->findChild("frame/no"));
        }
        c.control(pw, true);
        pw.frame(5);
        EXPECT_FALSE(g.tutorialPanel->activeSelf());
        EXPECT_FALSE(g.pauseMenu->activeSelf());
        EXPECT_FALSE(g.firePressed()) << "pressed while the overlay was up";
        c.control(pw, false);
        pw.frame();
        // star is checked one frame after the release, before rest() gives the level time to
        // settle.
        EXPECT_FALSE(pw.character(0)->star) << "its release is no short press";
        pw.rest();
        EXPECT_TRUE(pw.character(0)->activePlayer);
    }
}
