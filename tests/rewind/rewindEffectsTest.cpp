/*
 * Plays real levels frame by frame and checks two screen effects: the mask that grows after a win
 * and the line pieces shown during a rewind. Both tests stop the time scale partway to separate
 * what follows scaled time from what does not. The rewind test also restarts the level, to see the
 * old pieces go and a full new set appear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/rewindScript.h"
#include "effects/wipeScript.h"
#include "rewind/playWorld.h"

using namespace kw;
using playTest::imageName;
using playTest::overAFloor;
using playTest::playWorld;

TEST(wipe, aWonLevelGrowsItsThemesMaskUntilPlayReturns) {
    playWorld pw;
    pw.lw.putLevel(70, levelTest::levelBytes(overAFloor("...K.......")));
    pw.lw.startLevel(70, game::levelStyles::water);
    pw.frame(4);  // won on the first running frame
    game& g = pw.g();
    ASSERT_TRUE(g.levelComplete());
    spriteRenderer* shape = g.pWipe()->wipeSprite;
    ASSERT_TRUE(shape->object().activeSelf());
    EXPECT_EQ(imageName(shape), "wipe/water");

    const float early = shape->object().localScale.x;
    pw.frame(10);
    // Growth compounds: 1 + 1.8 / 60 is 1.03 a frame, so ten frames give about 1.344. Taking the
    // ratio to an earlier scale leaves the starting size out of the check.
    EXPECT_NEAR(shape->object().localScale.x / early, std::pow(1 + 1.8 / 60, 10), 1e-4);
    g.engine().time().setTimeScale(0);
    const float frozen = shape->object().localScale.x;
    pw.frame(30);
    EXPECT_EQ(shape->object().localScale.x, frozen);
    g.engine().time().setTimeScale(1);

    for (int i = 0; i < 600 && g.gameState != game::gameStates::inactive; ++i) pw.frame();
    ASSERT_EQ(g.gameState, game::gameStates::inactive);
    EXPECT_FALSE(g.pWipe()->wiping);
    EXPECT_FALSE(shape->object().activeSelf());
}

TEST(rewindLines, fiveRowsOfLinesFlickerWhileRewindingAndComeFreshAfterARebuild) {
    playWorld pw;
    pw.play(2, overAFloor("...K.......", ".........M."));
    game& g = pw.g();
    auto* lines = g.rewindEffect->getComponent<rewindScript>();
    ASSERT_NE(lines, nullptr);
    for (int i = 0; i < 4; ++i) pw.step(gameButton::right);  // history for two seconds of rewinding
    g.startRewinding();
    pw.frame();
    ASSERT_TRUE(lines->rowsBuilt);
    std::vector<ref<spriteRenderer>> first;
    for (int row = 0; row < rewindScript::numLines; ++row) {
        ASSERT_EQ(lines->lineRows[row].size(), static_cast<std::size_t>(g.field().mapWidth));
        for (int i = 0; i < g.field().mapWidth; ++i) {
            spriteRenderer* piece = lines->lineRows[row][i].get();
            EXPECT_EQ(piece->object().position().x, static_cast<float>(i));
            // The allowance of 2.6 is wider than the row spacing of 2: row 1 is centred on -1 and
            // may lie from -3.6 to 1.6.
            EXPECT_NEAR(piece->object().position().y, 1 - 2 * row, 0.6 + 2.0);
            EXPECT_EQ(imageName(piece).rfind("fx/rewindLine", 0), 0u);
            first.emplace_back(piece);
        }
    }

    pw.frame(40);
    g.engine().time().setTimeScale(0);
    const float timer = lines->nextOffsetChange;
    // With time stopped the timer must hold still while the offset goes on closing this gap; a gap
    // of almost nothing has no room to shrink, so it is not tested.
    const float gap = std::fabs(lines->desiredOffset - lines->lineOffset);
    pw.frame(5);
    EXPECT_EQ(lines->nextOffsetChange, timer);
    if (gap > 1e-3f) {
        EXPECT_LT(std::fabs(lines->desiredOffset - lines->lineOffset), gap) << "the drift goes on";
    }
    g.engine().time().setTimeScale(1);
    g.resetRewind();

    g.restartLevel();
    pw.frame(3);
    pw.rest();
    for (const auto& piece : first) EXPECT_FALSE(piece) << "the old pieces went with the level";
    EXPECT_FALSE(lines->rowsBuilt);
    pw.step(gameButton::right);
    g.startRewinding();
    pw.frame();
    int pieces = 0;
    for (const auto& row : lines->lineRows) pieces += static_cast<int>(row.size());
    EXPECT_EQ(pieces, rewindScript::numLines * g.field().mapWidth);
    // Counting children as well catches old pieces left under the effect object, which lineRows
    // would not show.
    EXPECT_EQ(static_cast<int>(g.rewindEffect->children().size()), pieces);
}
