#pragma once
#include <string>
#include <vector>

#include "platform/core/vec.h"

namespace kw {

class game;
class mapObject;

namespace soak {

// True while a built play field is in play (running, or paused over it): the checks apply.
bool fieldInPlay(const game& g);

// The rules a level in play keeps after every frame, whatever the input. Empty when they hold,
// else the first one broken, with the cell or piece:
// - every play-field cell holds exactly one live piece, the same piece in no other cell (only
//   the shared hidden backdrop stands in several), and cells outside the level area hold walls;
// - monsterCount equals the enemies still active;
// - no active piece and no character stands outside the play field;
// - an idle character stands in its own cell, on an empty cell or a ladder;
// - every entry of animatingObjects is a live piece.
std::string checkPlayField(const game& g);

// A level as it was built: the piece in every cell, the characters' tiles and which is active.
struct fieldSnapshot {
    int mapWidth = 0, mapHeight = 0;
    std::vector<const mapObject*> cells;  // row by row
    struct character {
        int x = 0, y = 0;
        bool active = false;
    };
    std::vector<character> characters;
    int monsterCount = 0;
};

fieldSnapshot takeSnapshot(const game& g);
// Empty when the field is back as the snapshot holds it: the same piece in every cell, each
// active and resting on its cell, the characters on their tiles with the same one active, and
// the same enemy count. Else the first difference.
std::string compareWithSnapshot(const game& g, const fieldSnapshot& s);

}  // namespace soak
}  // namespace kw
