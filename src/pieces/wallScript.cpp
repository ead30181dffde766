#include "pieces/wallScript.h"

#include "platform/render/spriteRenderer.h"

namespace kw {

namespace {

// Only walls of 350 and more join plainly; the rest of the range spreads the variants.
constexpr int plainFrom = 350;

}  // namespace

int wallScript::chooseFrame(int x, int y) const {
    const int v = pField->layoutRandomElements[y][x];
    if (pField->levelStyle != levelStyles::caves) return v >= plainFrom ? 0 : v % 9;

    // The test is on the class, not the cell code: every wall piece joins, border walls too.
    const bool leftWall = x >= 1 && dynamic_cast<const wallScript*>(pField->cellAt(x - 1, y));
    const bool rightWall =
        x < pField->mapWidth - 1 && dynamic_cast<const wallScript*>(pField->cellAt(x + 1, y));
    // Divisor 5: the sixth run variant, wallLeftRightAlt5, is never chosen.
    if (leftWall && rightWall) return v >= plainFrom ? wallLeftAndRight : v % 5 + wallLeftAndRight;
    if (leftWall) return wallLeft;
    if (rightWall) return wallRight;
    return wallSingle;
}

void wallScript::modify(int x, int y) {
    mapObject::modify(x, y);
    usedTile = chooseFrame(x, y);
    spriteRenderer->image = pField->getTileSprite(usedTile);
}

void wallScript::setBlackAndWhite() { spriteRenderer->image = pField->getTileSprite(usedTile); }

}  // namespace kw
