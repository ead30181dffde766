/*
 * Both modify and setBlackAndWhite end in the same lookup, which picks the backdrop sprite afresh
 * for the field's current style.
 */
#include "pieces/backgroundScript.h"

#include "platform/render/spriteRenderer.h"

namespace kw {

void backgroundScript::showBackdrop() {
    spriteRenderer->image =
        pField->getTileSprite(pField->isAmiga() ? int{tileSpritesAmiga::bg} : int{tileSpritesC64::bg});
}

void backgroundScript::modify(int x, int y) {
    mapObject::modify(x, y);
    showBackdrop();
}

void backgroundScript::setBlackAndWhite() { showBackdrop(); }

}  // namespace kw
