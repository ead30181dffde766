/*
 * Moves a rock through its two motions, the fall and the push. startSlide records the columns and
 * the start position; slideStep then waits out the delay, eases the rock across and swaps the
 * cells. The fall is the inherited animateFall, and animateObject watches for its end to add dust
 * and sound.
 */
#include "pieces/rockScript.h"

#include <stdexcept>

#include "effects/rockDustScript.h"
#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void rockScript::modify(int x, int y) {
    mapObject::modify(x, y);
    usedTile = tileSpritesAmiga::rock;  // the same position in both sheets
    spriteRenderer->image = pField->getTileSprite(usedTile);
}

void rockScript::setBlackAndWhite() { spriteRenderer->image = pField->getTileSprite(tileSpritesAmiga::rock); }

void rockScript::startSlide(int from, int to) {
    fromCol = from;
    toCol = to;
    animationTime = 0;
    slidingLeft = to < from;
    animationStartPos = object().position();
    currentAnimation = animationTypes::sliding;
    pField->addAnimating(*this);
    pField->controller().playFX(sfxNum::rockSlide);
    // The 16-bit push animation reaches the rock later.
    slideDelay = pField->isAmiga() ? 0.16f : 0.0f;
    slideStartFrame_ = engine().time().frameCount();
}

void rockScript::animateObject() {
    if (currentAnimation == animationTypes::falling) {
        animateFall();
        // animateFall sets the state back to idle on the landing frame, so the puff appears once
        // per fall.
        if (currentAnimation == animationTypes::idle) land();
    } else if (currentAnimation == animationTypes::sliding) {
        slideStep();
    }
}

void rockScript::land() {
    sceneObject& puff = engine().instantiate(dust, object().parent());
    auto* script = puff.getComponentInChildren<rockDustScript>(true);
    if (!script) throw std::logic_error("rock dust template '" + dust.name + "' has no rockDustScript");
    script->setSpriteArray(pField->isAmiga());
    puff.setPosition(object().position());
    pField->controller().playFX(sfxNum::rockThud);
}

void rockScript::slideStep() {
    if (engine().time().frameCount() == slideStartFrame_) return;
    const float t = engine().time().deltaTime();
    // The frame that uses up the delay does not move the rock yet.
    if (slideDelay > 0) {
        slideDelay -= t;
        return;
    }
    animationTime += t;
    const float side = slidingLeft ? -1.0f : 1.0f;
    if (!frameTime::hasReached(animationTime, slideTime)) {
        object().setPosition(animationStartPos +
                             vec3{side * ease(slideCurve, animationTime / slideTime), 0, 0});
        return;
    }
    object().setPosition(animationStartPos + vec3{side, 0, 0});
    // This must come before the column checks: afterwards it would cancel a fall they had started
    // for this rock.
    endAnimation();

    // Only now does the play field see the rock in its new cell.
    const int y = getTileY();
    // The target cell's content goes to the old column first; in the other order the rock would be
    // read back and stand in both cells.
    pField->setCell(fromCol, y, pField->cellAt(toCol, y));
    pField->setCell(toCol, y, this);
    pField->checkColumnDrop(fromCol);
    pField->checkColumnDrop(toCol);
}

}  // namespace kw
