#pragma once
#include "pieces/mapObject.h"

namespace kw {

// A wall. In the caves walls join sideways into runs; in the other themes each wall shows one
// of nine variants, most often the plain one, chosen by the level's wall variety values.
class wallScript : public mapObject {
public:
    // The meaning of wall frames 0 to 8 in the cave theme.
    enum wallSpriteNumbers {
        wallSingle = 0,
        wallRight,
        wallLeftAndRight,
        wallLeftAndRight1,
        wallLeftRightAlt2,
        wallLeftRightAlt3,
        wallLeftRightAlt4,
        wallLeftRightAlt5,
        wallLeft,
        numWallSprites
    };

    void modify(int x, int y) override;
    bool needsBackdrop() override { return false; }
    void setBlackAndWhite() override;

private:
    int chooseFrame(int x, int y) const;
};

}  // namespace kw
