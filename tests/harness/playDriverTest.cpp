#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "characters/moveSteps.h"
#include "harness/playDriver.h"
#include "platform/input/inputSystem.h"

using namespace kw;
using namespace kw::levelTest;

namespace {

// A level that needs a dig, a push into a pit, a walk over the rock, a climb with a ladder exit
// at the top and a kick: "RRRRRUUUR".
constexpr const char* courseLevel = R"(
    ...........
    ...........
    ...........
    ......M....
    .....H#####
    .....H.....
    .K%O.H.....
    ####.######)";

// Runs the driver as the harness does: before each step it decides what is held, then the input
// reaches the move action's handler and the world steps. The number of frames run.
int drive(levelWorld& lw, solutionDriver& driver, inputSystem& input, int limit = 60 * 60) {
    int frames = 0;
    while (frames < limit && driver.step(lw.w, input)) {
        input.flush();
        lw.w.step();
        ++frames;
    }
    return frames;
}

// A level world whose controller takes the move and fire actions from `input`, as in the game.
struct drivenLevel {
    inputSystem input;
    levelWorld lw;

    drivenLevel(const char* text, game::graphicsStyles style = game::graphicsStyles::c64) {
        lw.w.services.input = &input;
        lw.field().graphicStyle = style;
        lw.putLevel(1, levelBytes(text));
        lw.startLevel(1);
    }
};

}  // namespace

TEST(playDriver, playsASolutionNeedingADigAPushAClimbAndAKickToTheWin) {
    for (auto style : {game::graphicsStyles::c64, game::graphicsStyles::amiga}) {
        drivenLevel run(courseLevel, style);
        levelWorld& lw = run.lw;
        game& g = lw.controller();
        solutionDriver driver("RRRRRUUUR");
        const int frames = drive(lw, driver, run.input);
        EXPECT_FALSE(driver.stalled());
        EXPECT_EQ(driver.played(), 9u);
        EXPECT_TRUE(g.levelComplete()) << "after " << frames << " frames";
        EXPECT_EQ(g.field().monsterCount, 0);
        ASSERT_FALSE(g.field().playerList.empty());
        // Won at the burst, while she is still in her kick beside the enemy's cell.
        EXPECT_EQ(playersOn(g.field())[0]->getTileX(), lw.column(5));
        EXPECT_EQ(playersOn(g.field())[0]->getTileY(), 3);
        EXPECT_EQ(lw.cell(4, 7)->tileType, game::tileTypes::rock);  // the rock filled the pit
        EXPECT_LT(frames, 60 * 10);
    }
}

TEST(playDriver, aShortFirePressSwitchesToTheOtherCharacter) {
    drivenLevel run(R"(
        ...........
        ...........
        ...........
        ...........
        ...........
        ...........
        .K#...WM...
        ###########)");
    game& g = run.lw.controller();
    solutionDriver driver("SR");
    drive(run.lw, driver, run.input);
    EXPECT_FALSE(driver.stalled());
    EXPECT_TRUE(g.levelComplete());
    EXPECT_FALSE(run.lw.character(0)->activePlayer);
}

TEST(playDriver, movesThatDoNothingStillEachTakeTheirTurn) {
    drivenLevel run(courseLevel);
    levelWorld& lw = run.lw;
    game& g = lw.controller();
    solutionDriver driver("LDUL");  // walk left, then nothing: no ladder, a wall
    drive(lw, driver, run.input);
    EXPECT_FALSE(driver.stalled());
    EXPECT_EQ(driver.played(), 4u);
    EXPECT_EQ(playersOn(g.field())[0]->getTileX(), lw.column(0));
    EXPECT_FALSE(g.levelComplete());
}

TEST(playDriver, givesUpWhenTheGameNeverTakesInput) {
    levelWorld lw;  // no level started
    inputSystem input;
    solutionDriver driver("R");
    const int frames = drive(lw, driver, input, 10 * solutionDriver::patienceFrames);
    EXPECT_TRUE(driver.stalled());
    EXPECT_EQ(frames, solutionDriver::patienceFrames - 1);
    EXPECT_EQ(driver.played(), 0u);
}

TEST(playDriver, refusesLettersThatAreNotMoves) {
    try {
        solutionDriver driver("RRxU");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'x' at position 3"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(solutionDriver("LRUDS"));
}

TEST(playDriver, eachLetterPressesItsOwnControl) {
    // Kesta on a floor with a two-cell ladder down beside her feet; Wenna further on.
    constexpr const char* ladderLevel = R"(
        .........G.
        ...........
        ...........
        ...........
        ...........
        ....K....W.
        ####H######
        ####H######)";
    const struct {
        const char* moves;
        int x, y;  // where Kesta ends, in level cells
        bool kestaActive;
    } cases[] = {
        {"L", 3, 5, true},  {"R", 5, 5, true},  {"D", 4, 6, true},  {"DD", 4, 7, true},
        {"DU", 4, 5, true}, {"S", 4, 5, false}, {"SS", 4, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        drivenLevel run(ladderLevel);
        solutionDriver driver(c.moves);
        drive(run.lw, driver, run.input);
        EXPECT_FALSE(driver.stalled());
        EXPECT_EQ(driver.played(), std::string(c.moves).size());
        EXPECT_EQ(run.lw.character(0)->getTileX(), run.lw.column(c.x));
        EXPECT_EQ(run.lw.character(0)->getTileY(), c.y);
        EXPECT_EQ(run.lw.character(0)->activePlayer, c.kestaActive);
    }
}
