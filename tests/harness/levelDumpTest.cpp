#include <gtest/gtest.h>

#include <string>

#include "harness/levelDump.h"
#include "levelplay/levelWorld.h"
#include "pieces/mapObject.h"

using namespace kw;
using levelTest::levelWorld;

namespace {

constexpr const char* sample = R"(
    ...........
    .K..O...W..
    ####.##H###
    ....%..H...
    ..M....H.G.
    ###########
    ...........
    ...........)";

}  // namespace

TEST(harnessHooks, startsALevelWithItsChaptersTheme) {
    levelWorld lw;
    lw.putLevel(61, levelTest::levelBytes(sample));
    ASSERT_TRUE(startLevelForHarness(lw.w, 61));
    const game& g = lw.controller();
    EXPECT_EQ(lw.store.getInt("level_number"), 61);
    EXPECT_EQ(g.levelStyle, game::levelStyles::water);
    EXPECT_FALSE(g.frontendCanvas->activeSelf());
    EXPECT_FALSE(g.wallpaper->activeSelf());
    lw.steps(4);
    EXPECT_EQ(g.gameState, game::gameStates::running);
    EXPECT_NE(lw.w.findScene("water"), nullptr);

    EXPECT_FALSE(startLevelForHarness(lw.w, 0));
    EXPECT_FALSE(startLevelForHarness(lw.w, 101));
}

TEST(harnessHooks, dumpsTheLevelStateByName) {
    levelWorld lw;
    lw.putLevel(5, levelTest::levelBytes(sample));
    ASSERT_TRUE(startLevelForHarness(lw.w, 5));
    lw.steps(4);
    lw.settle();
    lw.controller().checkColumnDrop(lw.column(4));  // the rock drops one row onto the dirt
    std::string json;
    writeGameState(lw.w, json);
    const char* expected[] = {
        R"("gameState":"running",)",
        R"("level":5,)",
        R"("levelStyle":"caves",)",
        R"("graphicStyle":"c64",)",
        R"("mapWidth":18,)",
        R"("levelStartTileX":3,)",
        R"("monsterCount":2,)",
        R"("levelComplete":false,)",
        R"("rewinding":false,)",
        R"("pauseState":"none",)",
        R"("timeScale":1,)",
        R"({"name":"Kesta","active":true,"x":4,"y":1,"worldX":4,"worldY":-1,"anim":"idle"})",
        R"({"name":"Wenna","active":false,"x":11,"y":1,)",
        R"("animating":[{"type":"rock","worldX":7,"worldY":-1,"anim":"falling"}],)",
        R"("grid":["###...........####","###...........####","#######O##H#######","###....%..H...####",)",
        R"("###..M....H.G.####","##################","###...........####","###...........####",)",
        R"("##################"],)",
    };
    for (const char* field : expected) EXPECT_NE(json.find(field), std::string::npos) << field << "\n" << json;
    EXPECT_EQ(json.back(), ',');
}

TEST(harnessHooks, noControllerNoFields) {
    world w;
    w.registerScene("empty", [](scene& s) { s.createObject("camera"); });
    w.loadSceneAdditive("empty");
    std::string json = "{";
    writeGameState(w, json);
    EXPECT_EQ(json, "{");
    EXPECT_FALSE(startLevelForHarness(w, 1));
}
