#pragma once
// The discrete move model: one key press of the active character and everything that follows it,
// settled. It follows the game's rules step for step, in particular the order of the column drops,
// because the puzzles rely on what falls and what stays.

#include <array>
#include <cstdint>

#include "model/levelLayout.h"

namespace kw::levels {

// Pieces of the play field; characters are kept apart, as the game keeps them.
enum class piece : std::uint8_t { blank = 0, ladder, monster, rock, dirt, wall, ghost };

// One key press: a step of the move action or a short fire press.
enum class move : std::uint8_t { left, right, up, down, swap };
inline constexpr int moveCount = 5;
char moveLetter(move m);
bool moveFromLetter(char c, move& m);

// What one move did, for the designer's statistics.
struct moveEffects {
    int walks = 0;
    int digs = 0;
    int pushes = 0;
    int kicks = 0;
    int climbs = 0;   // ladder steps up or down, stepping onto a ladder from above
    int letGoes = 0;  // let go of a ladder over empty space
    int switches = 0;
    int pieceFalls = 0;  // rocks and monsters
    int playerFalls = 0;
    void add(const moveEffects& o);
};

struct character {
    std::int8_t x = 0;  // play-field column (the level starts at column 1)
    std::int8_t y = 0;
    bool operator==(const character&) const = default;
};

// The play field with its borders: a wall column left and right of the level and a wall row below it.
// There is no row above the level.
struct board {
    static constexpr int width = levelWidth + 2;
    static constexpr int height = levelHeight + 1;

    std::array<piece, width * height> cells{};
    std::array<character, 2> players{};
    std::uint8_t playerCount = 0;
    std::uint8_t active = 0;  // index into players

    static board fromLayout(const levelLayout& level);
    // Who is who is not part of the move model; `who` names the characters in file order.
    levelLayout toLayout(std::array<cellCode, 2> who = {cellCode::kesta, cellCode::wenna}) const;

    piece at(int x, int y) const { return cells[y * width + x]; }
    void set(int x, int y, piece p) { cells[y * width + x] = p; }
    int playerAt(int x, int y) const;  // index, or -1
    bool isEmpty(int x, int y) const { return at(x, y) == piece::blank && playerAt(x, y) < 0; }
    int enemyCount() const;
    bool won() const { return enemyCount() == 0; }

    bool operator==(const board&) const = default;
};

// The characters of a level in file order (Kesta, Wenna or both), for writing boards back out.
std::array<cellCode, 2> playerIdentities(const levelLayout& level);

// Settles one column exactly as the game's gravity pass does: rows from the bottom up, each faller
// dropping as far as the empty cells directly below it reach, the field updated before the next row
// up is looked at (so stacks compact), a falling character counting at its destination.
// `ignoreLadder` lets that character fall off the ladder it holds (letting go).
void checkColumnDrop(board& b, int column, moveEffects& fx, int ignoreLadder = -1);

// Applies one move to the active character. Returns false, leaving the board untouched, when the game
// would change nothing (a wall, a rock that cannot move, a switch with one character...).
bool applyMove(board& b, move m, moveEffects& fx);

// True when no column would drop anything: the game settles columns only after moves, so a level that
// starts unsettled would hang pieces in the air until a move happens to touch their column.
bool isSettled(const board& b);

// The layout with everything that can fall come to rest, as the game would leave it.
levelLayout settleLayout(const levelLayout& level);

}  // namespace kw::levels
