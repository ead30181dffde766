// The star that carries control between the characters: the entrance flight at level start and
// the switch flight, with its sparkles, its arrival burst and the hand-over of control.
#include <stdexcept>

#include "characters/player.h"
#include "effects/gamePalette.h"
#include "platform/core/frameTime.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/particleEmitter.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

namespace {

constexpr float entranceSeconds = 1.5f;
constexpr float switchSeconds = 0.5f;
constexpr float c64SparkleTime = 0.1f;

particleEmitter& emitterOf(sceneObject& made, const objectTemplate& tmpl) {
    auto* emitter = made.getComponentInChildren<particleEmitter>(true);
    if (!emitter) throw std::logic_error("star template '" + tmpl.name + "' has no particleEmitter");
    return *emitter;
}

}  // namespace

colour player::getPlayerColour(bool kesta) const {
    if (pField->isAmiga())
        return gamePalette::getColour(kesta ? gamePalette::kestaBlue16Bit : gamePalette::wennaYellow16Bit);
    return gamePalette::getColour(kesta ? gamePalette::teal : gamePalette::yellow);
}

void player::startStar(vec3 toPos, bool isLevelStart) {
    if (star) return;
    // A move whose last animation has just ended is not recorded yet; the switch comes after it.
    if (!isLevelStart) pField->recordPending();
    needSwapPlayer = !isLevelStart;
    if (isLevelStart) spriteRenderer->forcedOff = true;  // unseen until its star arrives

    sceneObject& made = engine().instantiate(starTemplate, pField->controller().pieceCanvas());
    star = &made;
    starSprite = made.getComponentInChildren<kw::spriteRenderer>(true);
    if (!starSprite) throw std::logic_error("starTemplate '" + starTemplate.name + "' has no spriteRenderer");

    vec3 from = object().position();
    if (isLevelStart) {
        // From the side away from the character; from the top for one in the lower half.
        from.x = toPos.x < static_cast<float>(pField->mapWidth / 2)
                     ? static_cast<float>(pField->mapWidth) + 0.5f
                     : -1.0f;
        from.y = object().position().y < -4 ? 0.0f : -8.0f;
        from.z = 0;
    }
    made.setPosition(from);

    const std::size_t spriteIndex = (pField->isAmiga() ? 2 : 0) + (isKesta ? 0 : 1);
    if (spriteIndex >= starSprites.size())
        throw std::logic_error("player: starSprites holds " + std::to_string(starSprites.size()) +
                               " sprites, not 4");
    starSprite->image = starSprites[spriteIndex];

    // The character may go with the level while its star still flies; the tween goes with the star.
    ref<player> self(this);
    tweenPosition(
        made, toPos, isLevelStart ? entranceSeconds : switchSeconds,
        isLevelStart ? easingCurve::easeOutBack : easingCurve::easeOutSine,
        [self] {
            if (self) self->updateStar();
        },
        [self] {
            if (self) self->starComplete();
        });

    starParticleCounter = 0;
    pField->addAnimating(*this);  // no input until the flight ends
}

void player::updateStar() {
    starParticleCounter -= engine().time().deltaTime();
    if (frameTime::hasReached(starParticleCounter, 0) || !star) return;
    starParticleCounter += pField->isAmiga() ? starParticleTime : c64SparkleTime;
    sceneObject& sparkle = engine().instantiate(starParticleTemplate, &object());
    emitterOf(sparkle, starParticleTemplate).startColour = engine().random().value() < 0.5f
                                                               ? gamePalette::getColour(gamePalette::white)
                                                               : getPlayerColour(isKesta);
    sparkle.setPosition(star->position());
}

void player::starComplete() {
    spriteRenderer->forcedOff = false;
    if (activePlayer) pField->controller().playFX(sfxNum::twinkle);

    colour burst = getPlayerColour(isKesta);
    if (needSwapPlayer) {
        pField->swapPlayer(false);
        pField->removeAnimating(this);
        burst = getPlayerColour(!isKesta);
    } else {
        // Still listed: the pause that ends with the tutorial releases the character.
        animationTime = 0;
        currentAnimation = animationTypes::pause;
    }

    if (pField->isAmiga() && star) {
        sceneObject& appear = engine().instantiate(appearTemplate, object().parent());
        appear.setPosition(star->position());
        emitterOf(appear, appearTemplate).startColour = burst;
    }
    if (star) star->destroy();
    star = nullptr;
    starSprite = nullptr;
}

}  // namespace kw
