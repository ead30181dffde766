#pragma once
#include "platform/core/vec.h"
#include "playfield/fieldPiece.h"

namespace kw {

// What the play field keeps of a character, which never takes a cell: whether it is the one that
// takes input, the tile last recorded in the rewind history, and its provisional cell while a
// gravity pass runs.
class fieldCharacter {
public:
    virtual ~fieldCharacter() = default;
    virtual fieldPiece& piece() = 0;

    bool activePlayer = false;
    int rewindX = 0, rewindY = 0;

    void setTempPosition(int x, int y) { tempPosition_ = {static_cast<float>(x), static_cast<float>(y)}; }
    void clearTempPosition() { tempPosition_.x = 0; }
    bool hasTempPosition() const { return tempPosition_.x != 0; }
    int tempX() const { return static_cast<int>(tempPosition_.x); }
    int tempY() const { return static_cast<int>(tempPosition_.y); }
    void savePosition() {
        rewindX = piece().getTileX();
        rewindY = piece().getTileY();
    }

private:
    vec2 tempPosition_{0, 0};  // column 0 never lies inside a level, so it serves as "none"
};

}  // namespace kw
