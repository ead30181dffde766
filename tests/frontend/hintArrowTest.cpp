// The move hint in the real scene: an arrow on the active sister, pointing the way to go, in the
// look in force.
#include <gtest/gtest.h>

#include <string>

#include "characters/player.h"
#include "frontend/frontendWorld.h"
#include "model/levelLayout.h"
#include "platform/core/sceneObject.h"
#include "platform/render/spriteRenderer.h"

using namespace kw;
using namespace kw::frontendTest;

TEST(hintArrow, pointsFromTheActiveSisterTheWayToGoInEitherLook) {
    const std::string bytes = levels::readWholeFile(std::string(KW_SOURCE_DIR) + "/Levels/lv_001");
    for (int style : {0, 1}) {
        SCOPED_TRACE(style ? "16-bit" : "8-bit");
        device d;
        d.text = storeText({{"chapter", 0}, {"gfx_style", style}, {"seen_tutorial", 1}});
        frontendWorld run(d, 2.0f, {{"Levels/lv_001", {bytes.begin(), bytes.end()}}});
        run.fe().startLevelDirectly(1);
        run.steps(240);
        game& g = run.controller();
        if (g.tutorialPanel && g.tutorialPanel->activeInHierarchy()) g.closeTutorial();
        run.steps(2);
        g.giveHint();
        ASSERT_EQ(g.lastHint(), "L");  // level 1 starts with a step left
        ASSERT_EQ(g.hintMarkers().size(), 1u);
        sceneObject* arrow = g.hintMarkers()[0].get();
        ASSERT_NE(arrow, nullptr);
        const auto* renderer = arrow->getComponent<spriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->image, (style ? g.hintArrowsAmiga : g.hintArrowsC64)[1]) << "the left arrow";
        const vec3 kesta = g.getActivePlayer(true)->object().position();
        EXPECT_FLOAT_EQ(arrow->position().x, kesta.x - 0.55f);
        EXPECT_FLOAT_EQ(arrow->position().y, kesta.y);
        // The next move takes it away.
        run.input.keyDown(keyCode::left);
        run.steps(60);
        EXPECT_TRUE(g.hintMarkers().empty() || !g.hintMarkers()[0].get());
    }
}
