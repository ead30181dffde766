/*
 * Checks the verdict on a layout: the text of its first problem, empty for a level fit to play,
 * and the cells whose contents would fall. Small fixtures go straight to checkLevel, so no editor
 * is needed.
 */
#include <gtest/gtest.h>

#include "editor/levelCheck.h"
#include "kwlevels/levelFixture.h"

namespace kw {
namespace {

using levels::testing::fixture;

TEST(levelCheck, namesTheFirstProblemOfALayout) {
    struct checkCase {
        const char* name;
        std::initializer_list<std::string> level;
        const char* problem;
    };
    const checkCase cases[] = {
        {"a puzzle", {"K..", "H##", "H##", "...", "..M"}, ""},
        {"no sister", {"..M"}, "PUT KESTA OR WENNA IN"},
        {"two Kestas", {"K.K.M"}, "ONE KESTA AND ONE WENNA AT MOST"},
        {"three characters", {"KW.K.M"}, "ONE KESTA AND ONE WENNA AT MOST"},
        {"no enemy", {"K.W"}, "PUT AN ENEMY IN"},
        {"a rock over a pit", {"K.O.M", "##.##", "##.##"}, "SOMETHING WOULD FALL"},
        {"walked straight", {"K..M"}, "TOO EASY: WON BY WALKING"},
        {"there and back", {"M.K..M"}, "TOO EASY: WON BY WALKING"},
    };
    for (const checkCase& c : cases) EXPECT_EQ(checkLevel(fixture(c.level)).problem, c.problem) << c.name;
}

TEST(levelCheck, marksEverythingThatWouldFall) {
    // A rock and a monster over one pit, Wenna over another, a ghost that floats and a sister on a
    // ladder who holds on.
    const levelCheck c = checkLevel(fixture({"O.W.G.HK", "M#.#.#H#", ".##.##H#"}));
    // Cell indexes run row by row, so the remainder by the width is x and the quotient is y; index
    // order lists the top row first.
    std::string marked;
    for (int i = 0; i < levels::levelCells; ++i)
        if (c.falls[i])
            marked +=
                std::to_string(i % levels::levelWidth) + "," + std::to_string(i / levels::levelWidth) + " ";
    // The rock at 0,0 rests on the monster at 0,1, yet is marked too, since its support falls. The
    // ghost at 4,0 has nothing below it and is not marked.
    EXPECT_EQ(marked, "0,0 2,0 0,1 ");
    EXPECT_FALSE(c.valid());
}

}  // namespace
}  // namespace kw
