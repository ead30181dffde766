#pragma once
// The play field's settled position in the move model's terms, for the hint and for the checks that hold
// the game and the model to the same rules.

#include <string>
#include <vector>

#include "model/cellBoard.h"

namespace kw {

class playField;

// The level cells and characters as they stand now. Empty when it converts, else why not.
std::string modelBoardOf(const playField& g, levels::board& out);

// The position as the 88 bytes of a level file, characters in the grid; empty when it does not
// convert. Kept by the level controller at the level's start, where the known shortest path begins.
std::string modelLevelBytes(const playField& g);
levels::board boardOfLevelBytes(const std::string& bytes);  // no characters for bytes that are no level

// The positions the rewind ring can still go back to, newest first: entry i is where i + 1 rewind
// steps lead. Worked out by undoing the ring's records on copies, the field itself untouched.
std::vector<levels::board> rewindPositions(const playField& g);

}  // namespace kw
