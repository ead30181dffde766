/*
 * Drives the UI system the way input would, with pointer, navigation, submit and back calls, and
 * checks which control ends up selected, clicked or changed. The fixture builds a world with a
 * camera and one canvas, and buttons added to it record their names in a shared list when clicked.
 * Tints are checked only after a world step, while clicks, selection and slider values are checked
 * straight after the call. The last test needs no input and checks layout alone.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/uiRect.h"
#include "platform/ui/uiSystem.h"

namespace kw {
namespace {

// A 288 × 144 screen with one canvas; controls are placed by their centre in framebuffer pixels.
struct uiFixture : ::testing::Test {
    world w;
    // Members are built in declaration order, so the world must stand above the UI system that is
    // constructed from it.
    uiSystem ui{w};
    sceneObject* root = nullptr;
    std::vector<std::string> clicks;

    void SetUp() override {
        w.registerScene("s", [](scene&) {});
        w.loadSceneAdditive("s");
        w.createObject("camera").addComponent<camera>();
        w.services.ui = &ui;
        root = &w.createObject("canvas");
        root->addComponent<canvas>();
    }
    button& addButton(const std::string& name, vec2 centre, vec2 size = {20, 10},
                      sceneObject* parent = nullptr) {
        auto& o = (parent ? *parent : *root).createChild(name);
        // An anchor of zero is the parent's top-left corner, so for children of the canvas the
        // offset is the same as the screen position.
        o.addComponent<uiRect>(vec2{0, 0}, centre, size);
        o.addComponent<image>();
        auto& b = o.addComponent<button>();
        // The name is captured by value because the listener runs long after this call has
        // returned.
        b.onClick.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::string selectedName() const { return ui.selected() ? ui.selected()->name : "none"; }
};

TEST_F(uiFixture, navigationPicksTheNearestControlInTheCone) {
    // Seen from the centre, "right" is 56 along and 4 across, while "farRight" is exactly in line
    // but 116 away; the nearer one must win. For "up", the first candidate is 52 along and 6
    // across, the second 22 along and 116 across.
    addButton("centre", {144, 72});
    addButton("right", {200, 76});
    addButton("farRight", {260, 72});
    addButton("upSlightlyRight", {150, 20});
    addButton("upFarToTheSide", {260, 50});  // more across than along for "up": outside the cone
    addButton("left", {40, 72}).interactable = false;

    // With no selection there is no starting point, so the direction does not matter and a control
    // is simply picked.
    EXPECT_TRUE(ui.navigate(navDirection::down));  // nothing selected yet: the first control
    EXPECT_EQ(selectedName(), "centre");
    struct step {
        navDirection d;
        const char* from;
        const char* to;
    };
    const step steps[] = {
        {navDirection::right, "centre", "right"},
        {navDirection::right, "right", "farRight"},
        {navDirection::right, "farRight", "farRight"},  // nothing further: stays
        {navDirection::up, "centre", "upSlightlyRight"},
        {navDirection::left, "centre", "centre"},  // the only control to the left is switched off
        {navDirection::down, "upSlightlyRight", "centre"},
    };
    for (const step& s : steps) {
        // Each step sets its own starting point, so one wrong move does not upset the steps after
        // it.
        ui.setSelected(root->findChild(s.from));
        ui.navigate(s.d);
        EXPECT_EQ(selectedName(), s.to) << s.from;
    }
    root->findChild("right")->setActive(false);  // hidden controls do not count
    ui.setSelected(root->findChild("centre"));
    // With "right" hidden, the same move from the centre now reaches the next control along.
    ui.navigate(navDirection::right);
    EXPECT_EQ(selectedName(), "farRight");
}

TEST_F(uiFixture, clicksGoToTheTopmostUsableButton) {
    // The buttons cover x 80 to 120 and 90 to 130, so a press at x 105 hits both. The one added
    // later lies on top.
    addButton("below", {100, 50}, {40, 40});
    addButton("above", {110, 50}, {40, 40});
    ui.pointerDown({105, 50});
    EXPECT_TRUE(clicks.empty());  // a click needs the release
    ui.pointerUp({105, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"above"}));
    EXPECT_EQ(selectedName(), "above");

    clicks.clear();
    ui.pointerDown({105, 50});
    ui.pointerUp({200, 120});  // released elsewhere: no click
    EXPECT_TRUE(clicks.empty());

    root->findChild("above")->getComponent<button>()->interactable = false;
    // A disabled button does not swallow the press: it falls through to the usable one underneath.
    ui.pointerDown({105, 50});
    ui.pointerUp({105, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));

    clicks.clear();
    root->setActive(false);  // an inactive canvas takes no clicks and no submit
    ui.pointerDown({105, 50});
    ui.pointerUp({105, 50});
    EXPECT_FALSE(ui.submit());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(uiFixture, submitClicksTheSelectedButtonAndShowsItsLook) {
    auto& b = addButton("ok", {144, 72});
    auto& panel = root->createChild("panel");
    // The button is a child of the panel, not of the canvas directly, so that submitting on the
    // panel has to search its hierarchy.
    addButton("inside", {144, 100}, {20, 10}, &panel);
    ui.setSelected(&b.object());
    // The state tint is checked after a step, which lets the button take up its new selection
    // state.
    w.step();
    EXPECT_EQ(b.graphic()->stateTint, b.tints.selected);
    EXPECT_EQ(b.graphic()->tint, white);  // the game's own colour is left alone
    EXPECT_TRUE(ui.submit());
    ui.setSelected(&panel);  // a container whose button lies in its hierarchy
    EXPECT_TRUE(ui.submit());
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "inside"}));
    // The selection has moved to the panel, so the first button must fall back to its normal tint.
    w.step();
    EXPECT_EQ(b.graphic()->stateTint, b.tints.normal);
    b.interactable = false;
    // Selecting a disabled button by hand is possible, but submit must refuse it and report false.
    ui.setSelected(&b.object());
    EXPECT_FALSE(ui.submit());
    int backs = 0;
    ui.onBack.addListener([&] { ++backs; });
    ui.back();
    EXPECT_EQ(backs, 1);
}

TEST_F(uiFixture, sliderKeepsWholeNumbersUnderPointerAndKeys) {
    auto& o = root->createChild("musicSlider");
    o.addComponent<uiRect>(vec2{0, 0}, vec2{144, 72}, vec2{100, 10});  // x 94 .. 194
    auto& area = o.createChild("Handle Slide Area");
    area.addComponent<uiRect>().fillParent();
    auto& handle = area.createChild("Handle");
    auto& handleRect = handle.addComponent<uiRect>(vec2{0, 0.5f}, vec2{}, vec2{6, 10});
    handle.addComponent<image>();
    auto& s = o.addComponent<slider>();
    s.maxValue = 100;
    s.wholeNumbers = true;
    s.handleRect = &handleRect;
    s.targetGraphic = handle.getComponent<image>();
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });

    // 57.9 rounds to 58, and 58 out of 100 puts the handle's anchor at 0.58 of its area.
    s.setValue(57.9f);
    EXPECT_FLOAT_EQ(s.value(), 58);
    EXPECT_FLOAT_EQ(handleRect.anchorMin.x, 0.58f);
    s.setValue(58.2f);  // rounds to the same value: no notification
    EXPECT_EQ(seen, (std::vector<float>{58}));

    // The press lands 25.3 pixels into a track 100 pixels wide, which stands for 25.3 and rounds
    // to 25.
    ui.pointerDown({94 + 25.3f, 72});
    EXPECT_FLOAT_EQ(s.value(), 25);
    ui.pointerMove({500, 72});  // dragged past the end: clamped
    EXPECT_FLOAT_EQ(s.value(), 100);
    ui.pointerUp({500, 72});
    ui.pointerMove({94, 72});  // released: no longer follows
    EXPECT_FLOAT_EQ(s.value(), 100);

    EXPECT_EQ(selectedName(), "musicSlider");
    // On a selected slider, a move along its axis changes the value instead of moving the
    // selection.
    ui.navigate(navDirection::left);
    EXPECT_FLOAT_EQ(s.value(), 95);
    // Plain rounding would turn 95 - 0.4 = 94.6 back into 95 and leave the slider stuck, so the
    // move must be at least one whole number.
    s.keyStep = 0.4f;  // a step below one still moves a whole-number slider
    ui.navigate(navDirection::left);
    EXPECT_FLOAT_EQ(s.value(), 94);
    // One entry for each real change: neither the repeated 58 nor the pointer move after the
    // release adds one.
    EXPECT_EQ(seen, (std::vector<float>{58, 25, 100, 95, 94}));
    w.step();
    EXPECT_EQ(handle.getComponent<image>()->stateTint, s.tints.selected);
}

TEST_F(uiFixture, anchoredLayoutAdaptsToTheAspect) {
    auto& corner = root->createChild("panel");
    corner.addComponent<uiRect>(vec2{1, 1}, vec2{-4, -4}, vec2{30, 20}, vec2{1, 1});  // bottom-right, 4 px in
    auto& child = corner.createChild("icon");
    auto& stretch = child.addComponent<uiRect>();
    stretch.fillParent();
    stretch.size = {-2, -2};  // 1 px inset on every side
    // The height stays 144, so the widths are 144 × 4/3 = 192 and 144 × 21/9 = 336.
    for (auto [aspect, width] : {std::pair{4.0f / 3, 192.0f}, std::pair{21.0f / 9, 336.0f}}) {
        mainCamera(w)->aspect = aspect;
        const pixelRect r = screenRectOf(corner);
        EXPECT_FLOAT_EQ(r.right(), width - 4);
        // The bottom edge depends only on the height: 144 - 4 = 140 for both aspects.
        EXPECT_FLOAT_EQ(r.bottom(), 140);
        EXPECT_FLOAT_EQ(r.width, 30);
        const pixelRect c = stretch.screenRect();
        EXPECT_FLOAT_EQ(c.x, r.x + 1);
        // The stretched child takes its parent's width plus its own negative size: 30 - 2 = 28,
        // with one pixel left on each side.
        EXPECT_FLOAT_EQ(c.width, 28);
    }
}

}  // namespace
}  // namespace kw
