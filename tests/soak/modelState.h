#pragma once
#include <string>

#include "model/moveModel.h"

namespace kw {

class game;

namespace soak {

// The level in play as the move model holds it: the piece of every level cell, the characters'
// tiles in the order the level was built (its file order) and which one is active. Empty when it
// converts, else why not (a character in the grid, a piece kind the model does not know).
std::string boardOf(const game& g, levels::board& out);

// The level as text with the characters in it, then "active: N", for failure messages.
std::string describeBoard(const levels::board& b);

// Empty when equal, else the first difference, naming the game's and the model's side.
std::string boardDifference(const levels::board& inGame, const levels::board& inModel);

}  // namespace soak
}  // namespace kw
