/*
 * Feeds raw key, pad, pointer and text events into an inputSystem, flushes it, and compares what
 * the actions reported with an exact, ordered list. A recorder subscribes to the phases of chosen
 * actions and writes them into one log, so the order between actions is checked as well. Taking
 * the log empties it, which makes an expectation cover just the events since the previous take. A
 * pressed button reports the value (1, 0) and a cancelled action reports (0, 0). Other tests watch
 * subscriptions end with their owner, and the user interface's back signal.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/ui/uiSystem.h"

using namespace kw;

namespace {

struct report {
    std::string action;
    inputPhase phase;
    vec2 value;
    friend bool operator==(const report&, const report&) = default;
};

// Lets a failed comparison print readable reports. The names are picked by the phase's number, so
// they must stay in the order of the enum.
std::ostream& operator<<(std::ostream& os, const report& r) {
    const char* names[] = {"started", "performed", "cancelled"};
    return os << r.action << "." << names[int(r.phase)] << "(" << r.value.x << "," << r.value.y << ")";
}

// Records every phase of every action it listens to.
struct recorder : lifeTracked {
    std::vector<report> log;
    // Can be called for several actions, whose reports then share the log in order of delivery.
    // The callback keeps a reference to the action for its name, so the action must outlive the
    // subscription.
    void listen(inputAction& a) {
        for (auto phase : {inputPhase::started, inputPhase::performed, inputPhase::cancelled})
            a.subscribe(phase, *this, [this, &a](const callbackContext& c) {
                log.push_back({a.name(), c.phase, c.value});
            });
    }
    // Hands over the log and leaves an empty one behind, so the next check starts afresh.
    std::vector<report> take() { return std::exchange(log, {}); }
};

constexpr auto S = inputPhase::started;
constexpr auto P = inputPhase::performed;
constexpr auto C = inputPhase::cancelled;

struct inputSystemTest : ::testing::Test {
    inputSystem in;
    recorder rec;
};

}  // namespace

TEST_F(inputSystemTest, moveStartsChangesAndEndsWithAFinalZero) {
    rec.listen(in.move);
    in.keyDown(keyCode::right);
    in.flush();
    EXPECT_EQ(rec.take(), (std::vector<report>{{"move", S, {1, 0}}, {"move", P, {1, 0}}}));
    in.keyDown(keyCode::w);
    in.keyUp(keyCode::right);
    in.flush();
    // Both events fall into one flush, yet they are applied one after the other: W joins the held
    // right key for (1, 1), then letting go of right leaves (0, 1). Reporting just the final state
    // would lose the first.
    EXPECT_EQ(rec.take(), (std::vector<report>{{"move", P, {1, 1}}, {"move", P, {0, 1}}}));
    in.keyUp(keyCode::w);
    in.flush();
    EXPECT_EQ(rec.take(), (std::vector<report>{{"move", C, {0, 0}}}));
    EXPECT_EQ(in.move.readValue(), (vec2{0, 0}));
    // Left and right held together read as zero.
    in.keyDown(keyCode::left);
    // D stands for right, so it adds +1 to the left key's -1. The sum is zero, which ends the move
    // although two keys are still down.
    in.keyDown(keyCode::d);
    in.flush();
    EXPECT_EQ(rec.take(),
              (std::vector<report>{{"move", S, {-1, 0}}, {"move", P, {-1, 0}}, {"move", C, {0, 0}}}));
}

TEST_F(inputSystemTest, stickHasADeadZoneAndTheStrongestSourceDrives) {
    rec.listen(in.move);
    // Lies inside the dead zone of 0.2, so the move must not even start.
    in.padAxisMoved(0, padAxis::leftX, 0.15f);
    in.flush();
    EXPECT_TRUE(rec.take().empty());
    in.padAxisMoved(0, padAxis::leftX, 1.0f);
    in.flush();
    EXPECT_EQ(rec.take(), (std::vector<report>{{"move", S, {1, 0}}, {"move", P, {1, 0}}}));
    // A key held while the stick drifts back inside its dead zone keeps the move going.
    in.keyDown(keyCode::up);
    in.padAxisMoved(0, padAxis::leftX, 0.1f);
    in.flush();
    // Just the last report is compared, as the key and the stick change one after the other and
    // may report a value in between.
    EXPECT_EQ(rec.take().back(), (report{"move", P, {0, 1}}));
    in.keyUp(keyCode::up);
    in.flush();
    EXPECT_EQ(rec.take(), (std::vector<report>{{"move", C, {0, 0}}}));
    // Unplugging a pad lets go of what it held.
    in.padButtonDown(3, padButton::dpadDown);
    // No button-up comes for the pad's held button, so without this release the move would stay
    // down for good.
    in.padRemoved(3);
    in.flush();
    EXPECT_EQ(rec.take().back(), (report{"move", C, {0, 0}}));
}

TEST(deadZone, rescalesFromTheEdgeOfTheZone) {
    EXPECT_EQ(applyDeadZone({0.19f, 0}), (vec2{0, 0}));
    // The zone reaches to 0.2 and the rest is stretched to the full range: (0.6 - 0.2) / (1 - 0.2)
    // = 0.5. The value so grows from zero at the edge instead of jumping to 0.2.
    EXPECT_NEAR(applyDeadZone({0.6f, 0}).x, 0.5f, 1e-6);
    EXPECT_NEAR(applyDeadZone({0, -1}).y, -1.0f, 1e-6);
    EXPECT_NEAR(applyDeadZone({2, 0}).x, 1.0f, 1e-6);  // clamped at full tilt
}

TEST_F(inputSystemTest, fireStartsOnTheFirstPressAndCancelsOnTheLastRelease) {
    rec.listen(in.fire);
    in.keyDown(keyCode::space);
    in.flush();
    EXPECT_EQ(rec.take(), (std::vector<report>{{"fire", S, {1, 0}}, {"fire", P, {1, 0}}}));
    in.padButtonDown(0, padButton::a);
    in.keyDown(keyCode::space, true);  // key repeat
    in.keyUp(keyCode::space);
    in.flush();
    // Pad button A went down before space came up, so fire was held throughout and has nothing to
    // report. The key repeat does not count as a new press either.
    EXPECT_TRUE(rec.take().empty());
    in.padButtonUp(0, padButton::a);
    in.flush();
    EXPECT_EQ(rec.take(), (std::vector<report>{{"fire", C, {0, 0}}}));
    // A press and release between two frames still gives both.
    in.keyDown(keyCode::z);
    in.keyUp(keyCode::z);
    in.flush();
    EXPECT_EQ(rec.take(),
              (std::vector<report>{{"fire", S, {1, 0}}, {"fire", P, {1, 0}}, {"fire", C, {0, 0}}}));
}

TEST_F(inputSystemTest, eventsWaitForTheFlush) {
    rec.listen(in.pause);
    in.keyDown(keyCode::escape);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_TRUE(in.hasPending());
    in.flush();
    EXPECT_EQ(rec.take().front(), (report{"pause", S, {1, 0}}));
}

TEST_F(inputSystemTest, aDestroyedOwnersCallbackIsNotCalled) {
    world w;
    w.registerScene("main", [](scene& s) { s.createObject("holder"); });
    w.loadSceneAdditive("main");
    sceneObject* holder = w.find("holder");
    struct listener : script {};
    auto& owner = holder->addComponent<listener>();
    int calls = 0;
    in.fire.onStarted(owner, [&](const callbackContext&) { ++calls; });
    // One callback is owned by a component and one by the object holding it; destroying the object
    // must end both.
    in.fire.onStarted(*holder, [&](const callbackContext&) { ++calls; });
    in.keyDown(keyCode::enter);
    in.flush();
    EXPECT_EQ(calls, 2);
    holder->destroy();
    w.step();
    // The release is needed to make the next key-down a fresh press. Without it fire would not
    // start again, and the unchanged count would prove nothing.
    in.keyUp(keyCode::enter);
    in.keyDown(keyCode::enter);
    in.flush();
    EXPECT_EQ(calls, 2);
    // The entries of dead owners are removed, not merely skipped.
    EXPECT_EQ(in.fire.callbackCount(), 0);
}

// Pasted text reaches its listeners at the flush, in order with the keys around it, and not
// once their owner is gone.
TEST_F(inputSystemTest, pastedTextWaitsForTheFlushAndLeavesWithItsOwner) {
    rec.listen(in.fire);
    std::vector<std::string> pasted;
    // On the heap, so that the owner can be destroyed in the middle of the test.
    auto listener = std::make_unique<recorder>();
    in.pasted.onPasted(*listener, [&](const std::string& text) {
        pasted.push_back(text);
        EXPECT_TRUE(in.fire.isPressed()) << "the key before it is applied first";
    });
    in.keyDown(keyCode::enter);
    in.pasteText("AB 12\n");
    // Empty text is dropped: after the flush the list holds one string, not two.
    in.pasteText("");
    EXPECT_TRUE(pasted.empty());
    in.flush();
    EXPECT_EQ(pasted, std::vector<std::string>{"AB 12\n"});
    listener.reset();
    in.pasteText("again");
    in.flush();
    EXPECT_EQ(pasted.size(), 1u);
}

TEST_F(inputSystemTest, disablingCancelsAndEnablingPicksUpAHeldControl) {
    rec.listen(in.move);
    in.keyDown(keyCode::left);
    in.flush();
    rec.take();
    in.move.disable();
    // Disabling reports the cancel at once, with no flush in between, so listeners are not left
    // with a move that has no end.
    EXPECT_EQ(rec.take(), (std::vector<report>{{"move", C, {0, 0}}}));
    in.keyDown(keyCode::up);
    in.flush();
    EXPECT_TRUE(rec.take().empty());
    in.move.enable();
    EXPECT_TRUE(rec.take().empty());  // enabling delivers nothing until the next flush
    in.flush();
    // Keys are followed even while the action is disabled: left was held before and up came during
    // the pause, which together give (-1, 1).
    EXPECT_EQ(rec.take(), (std::vector<report>{{"move", S, {-1, 1}}, {"move", P, {-1, 1}}}));
}

TEST_F(inputSystemTest, aHandlerMayUnsubscribeAndSubscribeWhileCalled) {
    recorder other;
    int calls = 0;
    in.fire.onStarted(rec, [&](const callbackContext&) {
        ++calls;
        // Both calls change the subscriptions while fire is delivering its start. The new callback
        // waits for the next press, so the first flush counts one call rather than two.
        in.fire.unsubscribe(rec);
        in.fire.onStarted(other, [&](const callbackContext&) { ++calls; });
    });
    in.keyDown(keyCode::z);
    in.flush();
    EXPECT_EQ(calls, 1);
    in.keyUp(keyCode::z);
    in.keyDown(keyCode::z);
    in.flush();
    // The second press reaches the new callback alone; had the old one stayed, the count would be
    // higher.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(in.fire.callbackCount(), 1);
}

TEST_F(inputSystemTest, theFirstFingerDrivesThePointer) {
    rec.listen(in.pointerPosition);
    rec.listen(in.pointerPress);
    in.pointerDown(7, {10, 20});
    in.pointerDown(8, {50, 50});  // a second finger changes nothing
    in.pointerMove(8, {60, 60});
    in.pointerMove(7, {11, 21});
    in.pointerUp(8, {60, 60});
    in.flush();
    // The position is reported before the press, so a press handler that reads the pointer finds
    // it where the finger landed. Lifting keeps the same order, with the final position ahead of
    // the cancel.
    EXPECT_EQ(rec.take(), (std::vector<report>{{"pointerPosition", P, {10, 20}},
                                               {"pointerPress", S, {1, 0}},
                                               {"pointerPress", P, {1, 0}},
                                               {"pointerPosition", P, {11, 21}}}));
    in.pointerUp(7, {12, 22});
    in.flush();
    EXPECT_EQ(rec.take(),
              (std::vector<report>{{"pointerPosition", P, {12, 22}}, {"pointerPress", C, {0, 0}}}));
    // The mouse moves the pointer while hovering; a lifted touch does not.
    in.pointerMove(mousePointerId, {5, 6});
    in.pointerMove(7, {99, 99});
    in.flush();
    EXPECT_EQ(rec.take(), (std::vector<report>{{"pointerPosition", P, {5, 6}}}));
}

TEST_F(inputSystemTest, harnessButtonsDriveActionsButNotTheUi) {
    world w;
    uiSystem ui(w);
    in.setUi(&ui);
    int backs = 0;
    ui.onBack.addListener([&] { ++backs; });
    rec.listen(in.pause);
    in.gameButtonDown(gameButton::pause);
    in.flush();
    EXPECT_EQ(rec.take().front(), (report{"pause", S, {1, 0}}));
    EXPECT_EQ(backs, 0);
    in.keyDown(keyCode::escape);
    in.keyDown(keyCode::escape, true);  // repeats do not go back twice
    in.padButtonDown(1, padButton::b);
    in.navigate(uiCommand::back);
    in.flush();
    // Escape, the pad's B button and the navigate command make one back each; the repeated escape
    // adds none.
    EXPECT_EQ(backs, 3);
}

TEST_F(inputSystemTest, focusLossLetsGoOfEverything) {
    rec.listen(in.move);
    rec.listen(in.fire);
    in.keyDown(keyCode::down);
    in.keyDown(keyCode::space);
    in.flush();
    rec.take();
    // Stands in for the key-ups that do not arrive once the window has lost focus.
    in.releaseAll();
    in.flush();
    EXPECT_EQ(rec.take(), (std::vector<report>{{"move", C, {0, 0}}, {"fire", C, {0, 0}}}));
}

TEST_F(inputSystemTest, pointerPixelsFarOffOrAtNoNumberAreHeldAMillionOut) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // The axes are limited separately to a million either way, so 3e38 becomes 1e6 while the 100
    // beside it stays. NaN ends up at the lower limit, because a coordinate that is not a number
    // would fail comparisons further on. Values just inside the limit pass unchanged.
    const struct {
        vec2 given, held;
    } cases[] = {
        {{3e38f, 100}, {1e6f, 100}},
        {{5, -inf}, {5, -1e6f}},
        {{nan, nan}, {-1e6f, -1e6f}},
        {{-999999, 999999}, {-999999, 999999}},
    };
    for (const auto& c : cases) {
        in.pointerDown(mousePointerId, c.given);
        in.pointerMove(mousePointerId, c.given);
        in.flush();
        EXPECT_EQ(in.pointerPixel(), c.held) << c.given.x << ", " << c.given.y;
        in.pointerUp(mousePointerId, c.given);
        in.flush();
        // The pointer keeps its last place after the button is let go.
        EXPECT_EQ(in.pointerPixel(), c.held);
    }
}
