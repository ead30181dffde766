/*
 * Opens the front end's screens at four aspect ratios and measures what is laid out. Each pairing
 * of aspect and case gets a world of its own, a stored text and a function that opens the screen;
 * checkScreen() then compares rectangles in screen pixels and walks the controls with the
 * navigation keys. Cases with a modal panel skip the overlap and reachability checks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/frontendScreens.h"
#include "frontend/frontendWorld.h"
#include "platform/core/sceneObject.h"
#include "platform/render/camera.h"
#include "platform/render/displayOptions.h"
#include "platform/render/pixelFont.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

using namespace kw;
using namespace kw::frontendTest;

namespace {

// Touching the outer edge counts as inside, and the 0.01 pixel allowance absorbs float rounding.
bool inside(const pixelRect& r, const pixelRect& outer) {
    return r.x >= outer.x - 0.01f && r.y >= outer.y - 0.01f && r.right() <= outer.right() + 0.01f &&
           r.bottom() <= outer.bottom() + 0.01f;
}

// Strict comparisons let neighbours touch: a control ending at x = 100 does not overlap one
// starting at 100.
bool overlap(const pixelRect& a, const pixelRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

std::string describe(const pixelRect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g x %g)", r.x, r.y, r.width, r.height);
    return text;
}

// Every label shown fits its rectangle on the screen; every control lies on the screen, no two
// overlap unless a modal panel is up, and keys reach each of them from the selected one.
void checkScreen(frontendWorld& run, const std::string& what, bool modal) {
    SCOPED_TRACE(what);
    const vec2 size = uiScreenSize(run.w);
    const pixelRect screen{0, 0, size.x, size.y};

    std::vector<textLabel*> labels;
    run.fe().object().getComponentsInChildren(labels);
    for (textLabel* label : labels) {
        if (label->text.empty()) continue;
        const pixelRect r = screenRectOf(label->object());
        // The text is wrapped to the label's own width in whole pixels; the cast drops the
        // fraction, so 120.7 wraps at 120.
        const auto& lines = label->linesFor(gameFont(label->font), static_cast<int>(r.width));
        int widest = 0;
        for (const textLine& l : lines) widest = std::max(widest, l.width);
        // lineHeight() includes the gap below a line, and the last line needs none. Three lines of
        // 10 with a spacing of 2 take 28, not 30.
        const int height = static_cast<int>(lines.size()) * label->lineHeight() - label->lineSpacing;
        EXPECT_TRUE(inside(r, screen)) << label->object().name << " at " << describe(r);
        EXPECT_LE(height, r.height + 0.5f) << label->object().name << ": " << lines.size() << " lines";
        EXPECT_LE(widest, r.width + 0.5f) << label->object().name;
    }

    const std::vector<selectable*> controls = run.ui.controls();
    // Without any controls the loops below would pass having checked nothing.
    ASSERT_FALSE(controls.empty());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const pixelRect a = screenRectOf(controls[i]->object());
        EXPECT_TRUE(inside(a, screen)) << controls[i]->object().name << " at " << describe(a);
        if (modal) continue;
        // Starting at i + 1 compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(a, screenRectOf(controls[j]->object())))
                << controls[i]->object().name << " and " << controls[j]->object().name;
    }
    if (run.fe().currentScreen() == staticVars::main) {
        // The logo is drawn in the world, above the buttons.
        const camera& cam = *mainCamera(run.w);
        // World y grows upwards and screen y downwards, so the logo's top edge is its centre plus
        // 1.25. The box is 11 by 2.5 world units.
        const vec2 topLeft = cam.worldToScreen({-5.5f, logoCentreY + 1.25f, 0});
        const vec2 bottomRight = cam.worldToScreen({5.5f, logoCentreY - 1.25f, 0});
        const pixelRect logo{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        EXPECT_TRUE(inside(logo, screen));
        for (selectable* c : controls)
            EXPECT_FALSE(overlap(logo, screenRectOf(c->object()))) << c->object().name;
    }

    // Keys alone reach every control that is not under a modal panel.
    sceneObject* first = run.ui.selected();
    ASSERT_NE(first, nullptr);
    std::set<sceneObject*> reached{first};
    std::vector<sceneObject*> todo{first};
    while (!todo.empty()) {
        sceneObject* from = todo.back();
        todo.pop_back();
        for (navDirection d :
             {navDirection::up, navDirection::down, navDirection::left, navDirection::right}) {
            // navigate() moves the selection, so it is put back on `from` before each direction. A
            // move that lands on a control already found adds nothing, which is what ends the
            // walk.
            run.ui.setSelected(from);
            run.ui.navigate(d);
            if (sceneObject* to = run.ui.selected(); reached.insert(to).second) todo.push_back(to);
        }
    }
    // The walk leaves the selection wherever it ended, so the screen gets its own back.
    run.ui.setSelected(first);
    if (modal) return;
    for (selectable* c : controls)
        EXPECT_TRUE(reached.count(&c->object())) << c->object().name << " unreachable";
}

// Store text for a player in `chapter`, counted from 0, who has won levels 1 to `upTo`. Level
// numbers are padded to three digits: 7 gives level_unlock_007 and 85 gives level_unlock_085.
std::string progress(int chapter, int upTo) {
    std::string text = storeText({{"chapter", chapter}, {"music_vol", 50}, {"fx_vol", 50}, {"gfx_style", 1}});
    for (int l = 1; l <= upTo; ++l)
        text += "level_unlock_" +
                std::string(l < 10    ? "00"
                            : l < 100 ? "0"
                                      : "") +
                std::to_string(l) + "=1\n";
    return text;
}

// `store` becomes the device's text before the world is built, and `open` runs after the first
// frame. Cases without a modal panel can leave out the last field.
struct screenCase {
    const char* name;
    std::string store;
    std::function<void(frontendWorld&)> open;
    bool modal = false;
};

}  // namespace

TEST(frontendLayout, everyScreenFitsEveryAspectAndIsReachableByKeys) {
    const std::vector<screenCase> cases = {
        {"main", "", [](frontendWorld&) {}},
        {"options", "", [](frontendWorld& r) { r.fe().startOptions(); }},
        {"optionsWithFullscreen", "",
         [](frontendWorld& r) {
             // Set before the options open, so the extra button takes part in the layout; the case
             // above covers the screen without it.
             r.w.service<displayOptions>().canFullscreen = true;
             r.fe().startOptions();
         }},
        {"keys", "",
         [](frontendWorld& r) {
             r.fe().startOptions();
             r.steps();
             r.fe().startKeys();
         }},
        {"credits", "", [](frontendWorld& r) { r.fe().startCredits(); }},
        {"howToPlay", "", [](frontendWorld& r) { r.fe().startHowToPlay(); }},
        {"levelSelectFirstChapter", progress(0, 7), [](frontendWorld& r) { r.fe().startLevelSelect(); }},
        {"levelSelectLongestTitle", progress(7, 85), [](frontendWorld& r) { r.fe().startLevelSelect(); }},
        {"levelSelectLastChapter", progress(8, 93), [](frontendWorld& r) { r.fe().startLevelSelect(); }},
        {"thirdChapterHint", progress(1, 25),
         [](frontendWorld& r) {
             r.fe().startLevelSelect();
             r.steps();
             // Stored chapter 1 is the second one, so Next asks for the third and brings up the
             // hint. The level select gets a frame of its own first.
             r.fe().clickNext();
         },
         true},
        {"levelHundredPanel", progress(8, 95),
         [](frontendWorld& r) {
             r.fe().startLevelSelect();
             r.steps();
             // With levels won only up to 95, asking for level 100 brings up a panel over the
             // level select.
             r.fe().startGame(100);
         },
         true},
    };
    // Eleven cases at four aspects make 44 separate worlds, so no screen inherits a selection or a
    // setting from the one before.
    for (float aspect : {4.0f / 3, 1.6f, 2.0f, 7.0f / 3}) {
        for (const screenCase& c : cases) {
            SCOPED_TRACE("aspect " + std::to_string(aspect));
            device d;
            d.text = c.store;
            frontendWorld run(d, aspect);
            run.steps();
            c.open(run);
            // Measured two frames later, so that what open() asked for is in place.
            run.steps(2);
            checkScreen(run, c.name, c.modal);
        }
    }
}
