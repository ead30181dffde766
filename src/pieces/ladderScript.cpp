#include "pieces/ladderScript.h"

#include "platform/render/spriteRenderer.h"

namespace kw {

void ladderScript::modify(int x, int y) {
    mapObject::modify(x, y);
    // A shadow (2 in amiga, 1 in c64) falls over a ladder in amiga style and under it in c64.
    spriteRenderer->sortingOrder = pGame->isAmiga() ? 1 : 2;

    const auto& level = pGame->currentLevel;
    auto typeAt = [&](int row) { return level[row][x] ? level[row][x]->tileType : game::tileTypes::blank; };
    int index = 0;
    if (y > 0 && typeAt(y - 1) == game::tileTypes::ladder) index |= 1;
    if (typeAt(y + 1) == game::tileTypes::ladder) index |= 2;
    if (y == 0 || typeAt(y - 1) == game::tileTypes::wall) index |= 4;  // the top row is closed above
    if (typeAt(y + 1) == game::tileTypes::wall) index |= 8;  // the border row below always exists
    usedTile = int{ladderSprites[static_cast<std::size_t>(index)]} + int{game::tileSpritesAmiga::ladder};
    spriteRenderer->image = pGame->getTileSprite(usedTile);
}

void ladderScript::setBlackAndWhite() { spriteRenderer->image = pGame->getTileSprite(usedTile); }

}  // namespace kw
