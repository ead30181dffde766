/*
 * Pins down how the engine's world steps its scripts, objects, scenes, clocks and tweens, along
 * with the easing curves and random numbers they draw on. Most tests build a small hierarchy in a
 * fresh world, call step() once per frame and compare what the scripts wrote into a shared log,
 * where order matters as much as content. Creating, unloading and destroying take effect at set
 * points of a frame, so many checks come in pairs, one before a step and one after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/easing.h"
#include "platform/core/frameTime.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"

using namespace kw;

namespace {

// Records its life-cycle calls into a shared log.
struct probe : script {
    std::vector<std::string>* log;
    std::string tag;
    // Entries read "tag.event", so a single log shows the order of calls across several objects.
    probe(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void start() override { log->push_back(tag + ".start"); }
    void update() override { log->push_back(tag + ".update"); }
    void onEnable() override { log->push_back(tag + ".enable"); }
    void onDisable() override { log->push_back(tag + ".disable"); }
    void onDestroy() override { log->push_back(tag + ".destroy"); }
};

// Each test gets its own world and an empty log.
struct engineFixture : ::testing::Test {
    world w;
    std::vector<std::string> log;
    void SetUp() override {
        // Registering only stores the builder under a name; "extra" stays unbuilt until a test
        // loads it.
        w.registerScene("main", [](scene& s) { s.createObject("root"); });
        w.registerScene("extra", [](scene& s) { s.createObject("extraThing"); });
        w.loadSceneAdditive("main");
    }
};

}  // namespace

// The child gets its script before the parent does, yet the parent comes first in the log: order
// follows the hierarchy, not the time of adding. Every script is enabled and started before the
// first update runs.
TEST_F(engineFixture, lifeCycleRunsStartBeforeUpdateInHierarchyOrder) {
    sceneObject& a = w.createObject("a");
    sceneObject& b = a.createChild("b");
    b.addComponent<probe>(&log, "b");
    a.addComponent<probe>(&log, "a");
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.enable", "a.start", "b.enable", "b.start", "a.update",
                                             "b.update"}));

    // The step taken while the parent is inactive adds no update. Enabling is logged by setActive
    // itself, as no step follows it, and start is not called a second time.
    log.clear();
    a.setActive(false);
    w.step();
    a.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "b.disable", "a.enable", "b.enable"}));
}

TEST_F(engineFixture, scriptMadeDuringAFrameFirstRunsOnTheNext) {
    // Adds one child from inside its own update; the check for existing children keeps later
    // frames from adding more.
    struct spawner : script {
        std::vector<std::string>* log;
        explicit spawner(std::vector<std::string>* l) : log(l) {}
        void update() override {
            if (object().children().empty()) object().createChild("child").addComponent<probe>(log, "child");
        }
    };
    w.createObject("s").addComponent<spawner>(&log);
    w.step();
    // Even the child's enable call waits for the next frame.
    EXPECT_TRUE(log.empty());
    w.step();
    EXPECT_EQ(log, (std::vector<std::string>{"child.enable", "child.start", "child.update"}));
}

TEST_F(engineFixture, destroyIsDeferredAndWeakHandlesReadNoneAfterwards) {
    sceneObject& a = w.createObject("a");
    auto& p = a.addComponent<probe>(&log, "a");
    // The handles do not keep their targets alive: both must read as empty once the object is
    // gone.
    ref<sceneObject> handle(&a);
    ref<probe> scriptHandle(&p);
    w.step();
    // Drops the enable, start and update of the first step, leaving only what destruction causes.
    log.clear();
    a.destroy();
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_EQ(w.find("a"), &a);
    w.step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(scriptHandle);
    EXPECT_EQ(w.find("a"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "a.destroy"}));  // no step once marked
}

TEST_F(engineFixture, findByPathSeesInactiveChildrenButFindByNameOnlyActiveObjects) {
    sceneObject& screen = w.createObject("screen");
    sceneObject& title = screen.createChild("title");
    title.createChild("chapterNumber");
    // Switching off the title also hides chapterNumber below it from the search by name, although
    // that child was never switched off itself.
    title.setActive(false);
    EXPECT_NE(screen.findChild("title/chapterNumber"), nullptr);
    EXPECT_EQ(screen.findChild("title/missing"), nullptr);
    EXPECT_EQ(w.find("chapterNumber"), nullptr);
    EXPECT_EQ(w.find("screen"), &screen);
}

TEST_F(engineFixture, siblingOrderAndMoveToEnd) {
    sceneObject& p = w.createObject("p");
    sceneObject& first = p.createChild("first");
    p.createChild("second");
    first.setAsLastSibling();
    EXPECT_EQ(p.children().back().get(), &first);
    // Moving the first child to the end shifts the second down to index 0, so the last index of
    // the two is 1.
    EXPECT_EQ(first.siblingIndex(), 1);
}

TEST_F(engineFixture, instantiateBuildsAFreshTreeWithEditorSetFields) {
    struct speed : script {
        float value = 0;
    };
    // The builder runs for every instance, which is why each one gets its own script and shadow
    // child, and why the value reads 2.5 and not the default 0.
    objectTemplate tmpl{"rock", [](sceneObject& o) {
                            o.addComponent<speed>().value = 2.5f;
                            o.createChild("shadow");
                        }};
    sceneObject& parent = w.createObject("canvas");
    sceneObject& a = w.instantiate(tmpl, &parent);
    sceneObject& b = w.instantiate(tmpl, &parent);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name, "rock");
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_FLOAT_EQ(b.getComponent<speed>()->value, 2.5f);
    EXPECT_NE(b.findChild("shadow"), nullptr);
}

TEST_F(engineFixture, scenesLoadAdditivelyUnloadAndReplaceAll) {
    scene& extra = w.loadSceneAdditive("extra");
    // Loading a scene beside another leaves the earlier one active.
    EXPECT_EQ(&w.activeScene(), w.findScene("main"));
    EXPECT_NE(w.find("extraThing"), nullptr);
    (void)extra;
    w.unloadScene("extra");
    EXPECT_NE(w.find("extraThing"), nullptr);  // gone only at the end of the frame
    w.step();
    EXPECT_EQ(w.find("extraThing"), nullptr);

    struct lasting {
        int value = 0;
    };
    // The service is found by its type; the later call must return this same object and not a new
    // one holding 0.
    w.service<lasting>().value = 7;
    // Replaces all loaded scenes; the result is checked after a step, when the old scene's objects
    // are gone.
    w.loadSceneSingle("extra");
    w.step();
    EXPECT_EQ(w.scenes().size(), 1u);
    EXPECT_EQ(w.activeScene().name(), "extra");
    EXPECT_EQ(w.find("root"), nullptr);
    EXPECT_EQ(w.service<lasting>().value, 7) << "a world's service outlives its scenes";
}

TEST_F(engineFixture, timeScaleZeroFreezesGameClockButNotRealClock) {
    w.step();
    const double game0 = w.time().gameClock(), real0 = w.time().realClock();
    w.time().setTimeScale(0);
    // Thirty steps of 1/60 s make the half second expected on the real clock. The game clock adds
    // exact zeros, so it can be compared for equality.
    for (int i = 0; i < 30; ++i) w.step();
    EXPECT_EQ(w.time().deltaTime(), 0.0f);
    EXPECT_EQ(w.time().gameClock(), game0);
    EXPECT_NEAR(w.time().realClock() - real0, 0.5, 1e-6);
    w.time().setTimeScale(1);
    // The first step after the freeze has the normal length; the time spent frozen is not made up.
    w.step();
    EXPECT_FLOAT_EQ(w.time().deltaTime(), 1.0f / 60.0f);
}

TEST_F(engineFixture, tweenCallsBackAfterEveryStepThenOnceAtCompletion) {
    sceneObject& star = w.createObject("star");
    std::vector<std::string> calls;
    std::vector<float> xs;
    tweenPosition(
        star, {10, 0, 0}, 0.5f, easingCurve::easeOutSine,
        [&] {
            calls.push_back("step");
            xs.push_back(star.position().x);
        },
        [&] { calls.push_back("complete"); });
    // The tween needs 0.5 s * 60 = 30 steps. The ten steps beyond that would expose any callback
    // made after completion.
    for (int i = 0; i < 40; ++i) w.step();
    ASSERT_EQ(calls.size(), 31u);  // 30 steps of 1/60 s, then completion
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_EQ(calls[29], "step");
    // One step is 1/30 of the duration, so the sine curve gives 10 * sin(pi / 60), about 0.523.
    EXPECT_NEAR(xs[0], 10 * std::sin(1.0f / 30 * 3.14159265f / 2), 1e-4);
    EXPECT_FLOAT_EQ(star.position().x, 10);
    // Whatever the tween used to run must not stay behind on the object.
    EXPECT_EQ(star.components().size(), 0u);
}

TEST(easing, curveValues) {
    EXPECT_FLOAT_EQ(ease(easingCurve::easeInOut, 0.5f), 0.5f);
    // This value fits 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease(easingCurve::easeInOut, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ease(easingCurve::easeOutBack, 1.0f), 1.0f);
    EXPECT_GT(ease(easingCurve::easeOutBack, 0.8f), 1.0f);  // overshoots before settling
    EXPECT_NEAR(ease(easingCurve::easeOutBack, 0.5f), 1.0876975f, 1e-5);
    EXPECT_FLOAT_EQ(ease(easingCurve::easeOutSine, 1.0f), 1.0f);
}

TEST(randomness, seededGeneratorsRepeatAndStayInRange) {
    randomGenerator a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.range(0, 1000);
        EXPECT_EQ(v, b.range(0, 1000));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 1000);
        const float f = a.value();
        // The value is thrown away, but the draw keeps b level with a; without it the next range
        // comparison would set different draws against each other.
        b.value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // Without a seed from the command line a world draws the same numbers on every run.
    world fresh;
    // Both sides are at their first draw, so equal numbers mean that the world started from the
    // default seed.
    EXPECT_EQ(fresh.random().next(), randomGenerator(world::defaultSeed).next());
}

TEST_F(engineFixture, worldPositionFollowsParentScaleAndRotation) {
    sceneObject& p = w.createObject("p");
    p.localPosition = {1, 2, 0};
    p.localRotation = 90;
    p.localScale = {2, 2, 1};
    sceneObject& c = p.createChild("c");
    c.localPosition = {1, 0, 0};
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's (1, 2), giving (1, 4).
    EXPECT_NEAR(c.position().x, 1, 1e-5);
    EXPECT_NEAR(c.position().y, 4, 1e-5);
    // Setting a world position needs the inverse: (5, 5) less the parent's position is (4, 3),
    // turned back (3, -4), and halved (1.5, -2) as the local position.
    c.setPosition({5, 5, 0});
    EXPECT_NEAR(c.position().x, 5, 1e-5);
    EXPECT_NEAR(c.position().y, 5, 1e-5);
}

// The scripts to step are kept from frame to frame; every change to the hierarchy, between frames
// or by a script during one, must still reach the next step.
TEST_F(engineFixture, steppedScriptsFollowEveryChangeToTheHierarchy) {
    // Runs `act` in its frame step (before the scripts after it).
    struct actor : script {
        std::function<void()> act;
        void update() override {
            // Calling an empty function object would throw, and the actor has nothing to do in
            // most of the frames.
            if (act) act();
        }
    };
    // Created before the others, so its action runs ahead of the probes in the same frame.
    sceneObject& first = w.createObject("first");
    auto& boss = first.addComponent<actor>();
    sceneObject& a = w.createObject("a");
    sceneObject& b = w.createObject("b");
    sceneObject& c = w.createObject("c");
    auto& pa = a.addComponent<probe>(&log, "a");
    auto& pb = b.addComponent<probe>(&log, "b");
    c.addComponent<probe>(&log, "c");
    // Steps one frame and returns the tags of the scripts that updated, in order, so "abc" means
    // a, then b, then c. The 7 is the length of ".update"; other life-cycle entries are skipped.
    const auto updates = [&] {
        log.clear();
        w.step();
        std::string seen;
        for (const auto& entry : log)
            if (entry.ends_with(".update")) seen += entry.substr(0, entry.size() - 7);
        return seen;
    };
    EXPECT_EQ(updates(), "abc");
    // Repeated without a change, so that the list kept from the frame before is used as well.
    EXPECT_EQ(updates(), "abc");
    pb.setEnabled(false);
    EXPECT_EQ(updates(), "ac");
    pb.setEnabled(true);
    a.setAsLastSibling();
    EXPECT_EQ(updates(), "bca");
    // c now follows its new parent, and a still stands after b, hence b, a, c.
    c.setParent(&a);
    EXPECT_EQ(updates(), "bac");
    // c sits below a by now, so it falls silent too and only b is left.
    boss.act = [&] { a.setActive(false); };  // during the frame, before a's step
    EXPECT_EQ(updates(), "b");
    boss.act = [&] { a.setActive(true); };  // a frame's scripts are those live when it began
    EXPECT_EQ(updates(), "b");
    // The action still runs here, but a is already active, so it changes nothing and the kept
    // scripts include a and c again.
    EXPECT_EQ(updates(), "bac");
    boss.act = [&] { b.destroy(); };
    EXPECT_EQ(updates(), "ac");
    // b no longer exists, and the old action would reach it through a dangling reference.
    boss.act = nullptr;
    // Only the script is destroyed, not its object, so c below it keeps running.
    pa.destroy();  // between frames: marked, gone at the end of the next frame
    EXPECT_EQ(updates(), "c");
    // A new child goes after its existing siblings, so d updates after c.
    a.createChild("d").addComponent<probe>(&log, "d");
    EXPECT_EQ(updates(), "cd");
}
