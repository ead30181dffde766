/*
 * Checks the move rules by playing short move strings on tiny boards and comparing the whole
 * resulting level as text. Fixtures become boards, applyMove changes them in place and says
 * whether anything happened, and the effects record counts digs and falls. The later tests cover
 * the win condition, the settled check, and the packed state key with the set that numbers such
 * keys.
 */
#include <gtest/gtest.h>

#include "kwlevels/levelFixture.h"
#include "model/moveModel.h"
#include "model/stateKey.h"

namespace kw::levels {
namespace {

using testing::fixture;

struct moveCase {
    const char* name;
    std::initializer_list<std::string> before;
    const char* moves;  // every move but a refused last one must change the board
    std::initializer_list<std::string> after;
    // Set when the last move must leave the board as it was; applyMove then has to return false
    // for it, while the moves before it must still succeed.
    bool lastRefused = false;
};

// Characters are compared by place; the first in reading order is written as K.
std::string play(const moveCase& c, moveEffects& fx) {
    // The fixture pads with wall on the right and below, so a piece that falls in a case stops at
    // the last row written there.
    board b = board::fromLayout(fixture(c.before));
    const std::string moves = c.moves;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        move m;
        EXPECT_TRUE(moveFromLetter(moves[i], m));
        const bool refused = c.lastRefused && i + 1 == moves.size();
        // A refusal is part of the expected result, so a move that wrongly does nothing fails here
        // even when the final picture happens to match.
        EXPECT_EQ(applyMove(b, m, fx), !refused) << c.name << ": move " << i + 1 << " " << moves[i];
    }
    return formatLevelText(b.toLayout());
}

TEST(moveModel, stepsAndTheirConsequences) {
    const moveCase cases[] = {
        {"a step off a ledge falls", {"K..", "#.#", "#.#"}, "R", {"...", "#.#", "#K#"}},
        {"a pushed rock over a ledge falls", {"KO..", "##.#"}, "R", {"K...", "##O#"}},
        {"a rock does not move into another rock", {"KOO."}, "R", {"KOO."}, true},
        {"a rock does not move onto the other character", {"KOW"}, "R", {"KOW"}, true},
        {"a push leaves the character where it was", {".KO.."}, "R", {".K.O."}},
        {"a kick removes the enemy, then the character walks in", {"K.M."}, "RR", {"..K."}},
        {"a kicked ghost leaves the kicker over the drop", {"KG.", "#.#", "#.#"}, "R", {"...", "#.#", "#K#"}},
        {"digging walks into the dirt", {"K%."}, "R", {".K."}},
        {"a character holds up the rock above the dirt it dug",
         {".O.", "K%.", "###"},
         "R",
         {".O.", ".K.", "###"}},
        {"the column entered settles before the column left",
         {".O.", "K%.", "###"},
         "RR",
         {"...", ".OK", "###"}},
        {"a falling character carries the stack above it down",
         {"O..", "O..", "%K.", "..."},
         "L",
         {"...", "O..", "O..", "K.."}},
        {"a monster falls when its column settles", {".M.", ".%K", "###"}, "LL", {"...", "KM.", "###"}},
        {"a ghost floats", {".G.", ".%K", "###"}, "LL", {".G.", "K..", "###"}},
        {"climbing a ladder and stepping off its top", {"...", ".H.", "KH."}, "RUU", {".K.", ".H.", ".H."}},
        {"stepping onto a ladder from above and climbing down",
         {".K.", ".H.", ".H."},
         "DD",
         {"...", ".H.", ".K."}},
        {"a ladder ends at the top of the level", {"KH.", ".H."}, "RU", {".K.", ".H."}, true},
        {"up off a ladder does nothing", {"K.."}, "U", {"K.."}, true},
        {"letting go over empty space", {"K.", "H.", "..", ".."}, "DD", {"..", "H.", "..", "K."}},
        {"letting go over the other character changes nothing",
         {"K.", "H.", "W."},
         "DD",
         {"..", "K.", "W."},
         true},
        {"walking off a ladder over a drop falls", {"KH.", "#H.", "#H."}, "RDR", {".H.", "#H.", "#HK"}},
        {"a character stands on the other one", {"K..", "W..", "###"}, "R", {"...", "WK.", "###"}},
        {"the one below walks away and the one above drops",
         {"K..", "W..", "###"},
         "SR",
         {"...", "KW.", "###"}},
        {"no walking into the other character", {"KW."}, "R", {"KW."}, true},
        {"a switch hands the moves to the other character", {"K.W.M"}, "SRR", {"K...W"}},
        {"one character cannot switch", {"K.M"}, "S", {"K.M"}, true},
        {"walls stop a step", {"K#M"}, "R", {"K#M"}, true},
    };
    for (const moveCase& c : cases) {
        moveEffects fx;
        // The expected rows go through the same fixture and formatter, so both sides are full 11
        // by 8 texts with the same wall padding.
        EXPECT_EQ(play(c, fx), formatLevelText(fixture(c.after))) << c.name;
    }
}

TEST(moveModel, countsWhatAMoveDid) {
    // K digs the dirt to its left and enters column 0, where the cell below is empty. It falls one
    // row and the two rocks above it follow: one dig, one player fall, two piece falls.
    board b = board::fromLayout(fixture({"O..", "O..", "%K.", "..."}));
    moveEffects fx;
    ASSERT_TRUE(applyMove(b, move::left, fx));
    EXPECT_EQ(fx.digs, 1);
    EXPECT_EQ(fx.playerFalls, 1);
    EXPECT_EQ(fx.pieceFalls, 2);
}

TEST(moveModel, winningMeansNoEnemyLeft) {
    board b = board::fromLayout(fixture({"K.M.G"}));
    moveEffects fx;
    // The first step reaches column 1; the second kicks the monster in column 2 and walks in. The
    // ghost in column 4 is still there, so the level is not won until the next two moves do the
    // same to it.
    for (move m : {move::right, move::right}) ASSERT_TRUE(applyMove(b, m, fx));
    EXPECT_FALSE(b.won());
    for (move m : {move::right, move::right}) ASSERT_TRUE(applyMove(b, m, fx));
    EXPECT_TRUE(b.won());
}

TEST(moveModel, settledLevelsHaveNothingInTheAir) {
    // In the first board each piece rests on another or on the wall below the rows, and the ghost
    // needs no support. The next two leave a rock, and then a monster, over empty cells.
    EXPECT_TRUE(isSettled(board::fromLayout(fixture({"K.G.", "%.H.", "O.H.", "M%H."}))));
    EXPECT_FALSE(isSettled(board::fromLayout(fixture({"K.O.", "....", "...."}))));
    EXPECT_FALSE(isSettled(board::fromLayout(fixture({"..M", "..."}))));
}

TEST(stateKey, packsEveryCellAndBothCharacters) {
    // The characters stand in different rows and columns, and the bottom row is packed full, so
    // cells that overlap or get lost in the key would change the unpacked board.
    board b = board::fromLayout(fixture({"KHMO%#G....", "..........W", "...........", "...........",
                                         "...........", "...........", "...........", "MMMMMMMMMMG"}));
    b.active = 1;
    const stateKey k = packBoard(b);
    EXPECT_EQ(unpackBoard(k, 2), b);
    board moved = b;
    // Only the second character's row changes, from 1 to 6. If the key left that out, a search
    // would take two different positions for one.
    moved.players[1].y = 6;
    EXPECT_NE(packBoard(moved), k);

    stateSet set;
    // insert returns the key's number, counted from 0 in order of arrival, and whether it was new.
    // The repeated key gets its first number back, 0, with false.
    EXPECT_EQ(set.insert(k), std::make_pair(0u, true));
    EXPECT_EQ(set.insert(packBoard(moved)), std::make_pair(1u, true));
    EXPECT_EQ(set.insert(k), std::make_pair(0u, false));
}

}  // namespace
}  // namespace kw::levels
