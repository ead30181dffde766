/*
 * Chooses a dirt piece's sprite and spawns its dust. modify stores its choice in usedTile, and
 * setBlackAndWhite looks that same tile up again without checking the neighbours.
 */
#include "pieces/dirtScript.h"

#include <stdexcept>

#include "effects/dirtDustScript.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void dirtScript::modify(int x, int y) {
    mapObject::modify(x, y);
    usedTile = tileSpritesC64::dirt;
    if (pField->isAmiga()) {
        auto isDirt = [&](int column) {
            const fieldPiece* cell = pField->cellAt(column, y);
            return cell && cell->tileType == tileTypes::dirt;
        };
        // Left dirt counts 2 and right dirt 1, so left only gives 2 and both give 3; a null cell
        // counts as no dirt.
        const int index = 2 * int{isDirt(x - 1)} + int{isDirt(x + 1)};
        usedTile = joinRearrange[static_cast<std::size_t>(index)] + tileSpritesAmiga::dirt;
    }
    spriteRenderer->image = pField->getTileSprite(usedTile);
}

void dirtScript::setBlackAndWhite() { spriteRenderer->image = pField->getTileSprite(usedTile); }

void dirtScript::doParticles(float) {
    constexpr int puffs = 8;
    for (int i = 0; i < puffs; ++i) {
        sceneObject& puff = engine().instantiate(dirtParticles, object().parent());
        const float r1 = engine().random().value();
        const float r2 = engine().random().value();
        const vec3 at = object().position();
        // A draw of 0.5 lands on the piece's centre, while 0 and 1 land 0.625 to either side.
        puff.setPosition({at.x + (r1 - 0.5f) * 1.25f, at.y + (r2 - 0.5f) * 1.25f, 0});
        auto* dust = puff.getComponentInChildren<dirtDustScript>(true);
        if (!dust)
            throw std::logic_error("dirtParticles template '" + dirtParticles.name +
                                   "' has no dirtDustScript");
        // The second argument steps from 0 for the first puff to -0.35 for the eighth, so no two
        // puffs get the same value.
        dust->setUp(static_cast<int>(pField->levelStyle), -0.05f * static_cast<float>(i), pField->isAmiga());
    }
}

}  // namespace kw
