#pragma once
#include "platform/core/component.h"
#include "playfield/fieldCodes.h"
#include "playfield/rewindData.h"

namespace kw {

// What the play field knows of a piece on it (and of a character beside it): its cell code and
// animation, where it stands, whether it falls, and how it is put back by a rewind. mapObject
// gives the body.
class fieldPiece : public script {
public:
    enum class animationTypes {
        idle = 0,
        sliding,
        climbing_ladder,
        dying,
        falling,
        pushing,
        kicking,
        exitingLadder,
        enteringLadder,
        pause
    };

    tileTypes tileType = tileTypes::blank;
    animationTypes currentAnimation = animationTypes::idle;

    virtual bool doesFall() { return false; }
    virtual int getTileX() = 0;
    virtual int getTileY() = 0;
    virtual void rewind(const rewindData& ro) = 0;
    // Binds the piece to the field and picks its picture from the cells around (x, y).
    virtual void modify(int x, int y) = 0;
    virtual void startFallAnimation(float rowToFallTo, float delay) = 0;
};

}  // namespace kw
