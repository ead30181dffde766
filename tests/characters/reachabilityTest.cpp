/*
 * Checks how far a character could go in each of the four directions, as told by scans of the
 * level and not by walking there. Sideways results are turned into level columns before they are
 * compared; rows need no such shift. Except where she must first step onto a ladder, the scans run
 * straight after the level is set up, with the characters still where the text puts them.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/moveSteps.h"

using namespace kw;
using namespace kw::levelTest;

namespace {

// left and right are the last columns that can be reached, so a side closed by a wall gives the
// character's own column.
struct reach {
    int left, right, above, below;  // level columns and rows
};

reach scan(levelWorld& lw, player& p) {
    const int x0 = lw.field().levelStartTileX;
    return {p.getAvailableTileLeft() - x0, p.getAvailableTileRight() - x0, p.getAvailableTileAbove(),
            p.getAvailableTileBelow()};
}

}  // namespace

TEST(reachability, sidewaysScansEndAtDropsPushableRocksWallsAndCharacters) {
    struct scanCase {
        const char* what;
        const char* row5;
        const char* row6;
        int left, right;
    };
    // Kesta stands at level column 5 of row 5.
    const scanCase cases[] = {
        {"walls", "....#K.#...", "###########", 5, 6},
        {"border walls", ".....K.....", "###########", 0, 10},
        {"a drop ends the walk where she would fall", ".....K.....", "##.#####.##", 2, 8},
        {"dirt, monsters, ghosts and ladders are crossed", "..%MGKHM%..", "###########", 0, 10},
        {"a pushable rock is the last cell", "...O.K..O..", "###########", 3, 8},
        {"a rock that cannot move stops before it", "..OO.K..O#.", "###########", 4, 7},
        {"the other character stops the scan", "...W.K.....", "###########", 4, 10},
        {"a rock cannot be pushed onto the other character", "..WO.K.....", "###########", 4, 10},
    };
    for (const scanCase& c : cases) {
        SCOPED_TRACE(c.what);
        levelWorld lw;
        lw.playLevel(1, levelEndingIn({c.row5, c.row6, "..........."}));
        // Characters are numbered in reading order, so in the rows with W before K Kesta is the
        // second one.
        player* kesta = lw.character(0)->isKesta ? lw.character(0) : lw.character(1);
        const reach r = scan(lw, *kesta);
        // A drop counts as reachable itself: "##.#####.##" has its holes in columns 2 and 8, and
        // those are the results.
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.right, c.right);
    }
}

TEST(reachability, overACellWhereTheOtherCharacterSupportsTheScanGoesOn) {
    for (bool withWenna : {true, false}) {
        levelWorld lw;
        lw.playLevel(1, levelEndingIn({".K.........", withWenna ? "##W#......." : "##.#......."}));
        player* kesta = lw.character(0);
        // Wenna fills the hole in column 2, so the scan passes over her and ends at the next drop,
        // column 4; without her it ends at 2.
        EXPECT_EQ(scan(lw, *kesta).right, withWenna ? 4 : 2) << withWenna;
    }
}

TEST(reachability, upAndDownFollowTheLadderAndTheEmptyRowsBelow) {
    levelWorld lw;
    lw.playLevel(1, R"(
        H........G.
        H..........
        H..........
        #..........
        ...........
        ...........
        .K.........
        ...........)");
    // No frame is stepped before the scans, as she hangs over the empty row 7 and would drop.
    player* kesta = lw.character(0);
    // Off a ladder nothing above is reachable; below, the empty rows she would drop into.
    EXPECT_EQ(kesta->getAvailableTileAbove(), 6);
    EXPECT_EQ(kesta->getAvailableTileBelow(), 7);

    // On a ladder whose top reaches the top row, every ladder cell up to the top is reachable.
    kesta->object().setPosition({static_cast<float>(lw.column(0)), -2, 0});
    EXPECT_EQ(kesta->getAvailableTileAbove(), 0);
    EXPECT_EQ(kesta->getAvailableTileBelow(), 2);  // the wall below the ladder
    // In the top row itself: nothing above.
    kesta->object().setPosition({static_cast<float>(lw.column(0)), 0, 0});
    EXPECT_EQ(kesta->getAvailableTileAbove(), 1);
}

TEST(reachability, aLadderEndsAtTheOpenCellAboveItOrBelowTheOtherCharacter) {
    for (bool withWenna : {false, true}) {
        levelWorld lw;
        lw.playLevel(1, levelEndingIn({withWenna ? "...W......." : "...........", "...H.......",
                                       "...H.......", "...H.......", "..KH.......", "###########"}));
        rest(lw);
        player* kesta = lw.character(withWenna ? 1 : 0);
        if (withWenna) lw.field().swapPlayer(false);  // Wenna came first in reading order
        ASSERT_TRUE(kesta->isKesta && kesta->activePlayer);
        // One step puts her at the foot of a ladder covering rows 3 to 6. The open cell above it,
        // row 2, can be reached too, but not with Wenna standing there.
        press(lw, 'R');
        rest(lw);
        ASSERT_TRUE(kesta->onLadder());
        EXPECT_EQ(kesta->getAvailableTileAbove(), withWenna ? 3 : 2) << withWenna;
        EXPECT_EQ(kesta->getAvailableTileBelow(), 6);
    }
}
