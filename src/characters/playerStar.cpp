// The star that carries control between the characters: the entrance flight at level start and
// the switch flight, with its sparkles, its arrival burst and the hand-over of control.
#include <stdexcept>

#include "characters/player.h"
#include "levelplay/staticVars.h"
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
    if (pGame->isAmiga())
        return staticVars::getColour(kesta ? staticVars::kestaBlue16Bit : staticVars::wennaYellow16Bit);
    return staticVars::getColour(kesta ? staticVars::teal : staticVars::yellow);
}

void player::startStar(vec3 toPos, bool isLevelStart) {
    if (star) return;
    // A move whose last animation has just ended is not recorded yet; the switch comes after it.
    if (!isLevelStart) pGame->recordPending();
    needSwapPlayer = !isLevelStart;
    if (isLevelStart) spriteRenderer->forcedOff = true;  // unseen until its star arrives

    sceneObject& made = engine().instantiate(starTemplate, pGame->gameCanvas);
    star = &made;
    starSprite = made.getComponentInChildren<kw::spriteRenderer>(true);
    if (!starSprite) throw std::logic_error("starTemplate '" + starTemplate.name + "' has no spriteRenderer");

    vec3 from = object().position();
    if (isLevelStart) {
        // From the side away from the character; from the top for one in the lower half.
        from.x = toPos.x < static_cast<float>(pGame->mapWidth / 2)
                     ? static_cast<float>(pGame->mapWidth) + 0.5f
                     : -1.0f;
        from.y = object().position().y < -4 ? 0.0f : -8.0f;
        from.z = 0;
    }
    made.setPosition(from);

    const std::size_t spriteIndex = (pGame->isAmiga() ? 2 : 0) + (isKesta ? 0 : 1);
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
    pGame->animatingObjects.emplace_back(this);  // no input until the flight ends
}

void player::updateStar() {
    starParticleCounter -= engine().time().deltaTime();
    if (frameTime::hasReached(starParticleCounter, 0) || !star) return;
    starParticleCounter += pGame->isAmiga() ? starParticleTime : c64SparkleTime;
    sceneObject& sparkle = engine().instantiate(starParticleTemplate, &object());
    emitterOf(sparkle, starParticleTemplate).startColour = engine().random().value() < 0.5f
                                                               ? staticVars::getColour(staticVars::white)
                                                               : getPlayerColour(isKesta);
    sparkle.setPosition(star->position());
}

void player::starComplete() {
    spriteRenderer->forcedOff = false;
    if (activePlayer) pGame->playFX(game::sfxNum::twinkle);

    colour burst = getPlayerColour(isKesta);
    if (needSwapPlayer) {
        pGame->swapPlayer(false);
        pGame->removeAnimating(this);
        burst = getPlayerColour(!isKesta);
    } else {
        // Still listed: the pause that ends with the tutorial releases the character.
        animationTime = 0;
        currentAnimation = animationTypes::pause;
    }

    if (pGame->isAmiga() && star) {
        sceneObject& appear = engine().instantiate(appearTemplate, object().parent());
        appear.setPosition(star->position());
        emitterOf(appear, appearTemplate).startColour = burst;
    }
    if (star) star->destroy();
    star = nullptr;
    starSprite = nullptr;
}

}  // namespace kw
