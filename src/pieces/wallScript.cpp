#include "pieces/wallScript.h"

#include "platform/render/spriteRenderer.h"

namespace kw {

namespace {

// Only walls of 350 and more join plainly; the rest of the range spreads the variants.
constexpr int plainFrom = 350;

}  // namespace

int wallScript::chooseFrame(int x, int y) const {
    const int v = pGame->layoutRandomElements[y][x];
    if (pGame->levelStyle != game::levelStyles::caves) return v >= plainFrom ? 0 : v % 9;

    // The test is on the class, not the cell code: every wall piece joins, border walls too.
    const auto& row = pGame->currentLevel[y];
    const bool leftWall = x >= 1 && dynamic_cast<const wallScript*>(row[x - 1]);
    const bool rightWall = x < pGame->mapWidth - 1 && dynamic_cast<const wallScript*>(row[x + 1]);
    // Divisor 5: the sixth run variant, wallLeftRightAlt5, is never chosen.
    if (leftWall && rightWall) return v >= plainFrom ? wallLeftAndRight : v % 5 + wallLeftAndRight;
    if (leftWall) return wallLeft;
    if (rightWall) return wallRight;
    return wallSingle;
}

void wallScript::modify(int x, int y) {
    mapObject::modify(x, y);
    usedTile = chooseFrame(x, y);
    spriteRenderer->image = pGame->getTileSprite(usedTile);
}

void wallScript::setBlackAndWhite() { spriteRenderer->image = pGame->getTileSprite(usedTile); }

}  // namespace kw
