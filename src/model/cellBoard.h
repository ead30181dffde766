#pragma once
// A play field handed to the model as plain cells, so the game can ask the model about its own
// position without the model knowing any of the game's types.

#include <array>
#include <string>

#include "model/moveModel.h"

namespace kw::levels {

struct fieldCells {
    std::array<int, levelCells> kinds{};  // the level file's codes 0 to 6, row by row from the top
    std::array<character, 2> players{};   // level cells counted from 0, in the level's file order
    int playerCount = 0;
    int active = 0;
};

// Empty when the cells convert, else why not (a piece the model does not know, a character off the
// level, more than two characters).
std::string boardFromCells(const fieldCells& in, board& out);

}  // namespace kw::levels
