#include "pieces/ladderScript.h"

#include "platform/render/spriteRenderer.h"

namespace kw {

void ladderScript::modify(int x, int y) {
    mapObject::modify(x, y);
    // A shadow (2 in amiga, 1 in c64) falls over a ladder in amiga style and under it in c64.
    spriteRenderer->sortingOrder = pField->isAmiga() ? 1 : 2;

    auto typeAt = [&](int row) {
        const fieldPiece* cell = pField->cellAt(x, row);
        return cell ? cell->tileType : tileTypes::blank;
    };
    int index = 0;
    if (y > 0 && typeAt(y - 1) == tileTypes::ladder) index |= 1;
    if (typeAt(y + 1) == tileTypes::ladder) index |= 2;
    if (y == 0 || typeAt(y - 1) == tileTypes::wall) index |= 4;  // the top row is closed above
    if (typeAt(y + 1) == tileTypes::wall) index |= 8;            // the border row below always exists
    usedTile = int{ladderSprites[static_cast<std::size_t>(index)]} + int{tileSpritesAmiga::ladder};
    spriteRenderer->image = pField->getTileSprite(usedTile);
}

void ladderScript::setBlackAndWhite() { spriteRenderer->image = pField->getTileSprite(usedTile); }

}  // namespace kw
