/*
 * Builds a small level in a test world, dumps it with writeGameState and looks for known pieces of
 * JSON in the result. The caller opens and closes the surrounding object; writeGameState only adds
 * fields to it and returns whether it did.
 */
#include <gtest/gtest.h>

#include <string>

#include "harness/jsonWriter.h"
#include "harness/levelDump.h"
#include "levelplay/levelWorld.h"
#include "pieces/mapObject.h"

using namespace kw;
using levelTest::levelWorld;

namespace {

// Eleven columns by eight rows. In the dump the level starts at tile 3 of an 18-wide map, so Kesta
// in column 1 is at x 3 + 1 = 4 and Wenna in column 8 at x 11.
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

TEST(levelDump, dumpsTheLevelStateByName) {
    levelWorld lw;
    lw.putLevel(5, levelTest::levelBytes(sample));
    lw.startLevel(5);
    lw.steps(4);
    lw.settle();
    // No step follows, so the dump catches the fall at its start: the grid already shows the rock
    // in row 2, while its worldY is still -1, the height of row 1.
    lw.field().checkColumnDrop(lw.column(4));  // the rock drops one row onto the dirt
    jsonWriter j;
    j.beginObject();
    ASSERT_TRUE(writeGameState(lw.w, j));
    j.endObject();
    const std::string json = j.str();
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
    for (const char* field : expected)
        EXPECT_NE(json.find(field), std::string::npos) << field << "\n" << json;
}

// With only a camera in the scene, the result is false and nothing is written, so the caller's
// object closes as a valid "{}".
TEST(levelDump, noControllerNoFields) {
    world w;
    w.registerScene("empty", [](scene& s) { s.createObject("camera"); });
    w.loadSceneAdditive("empty");
    jsonWriter j;
    j.beginObject();
    EXPECT_FALSE(writeGameState(w, j));
    j.endObject();
    EXPECT_EQ(j.str(), "{}");
}
