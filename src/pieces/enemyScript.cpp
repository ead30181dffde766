#include "pieces/enemyScript.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "effects/explosionScript.h"
#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void enemyScript::animateObject() {
    switch (currentAnimation) {
        case animationTypes::idle:
            idleStep();
            break;
        case animationTypes::dying:
            dyingStep();
            break;
        default:
            mapObject::animateObject();
            break;
    }
}

// The phase comes from the game clock, so all enemies of a kind move in step, and the sprite is
// fetched every frame, so an enemy turns grey with the rewind by itself.
void enemyScript::idleStep() {
    const bool amiga = pField->isAmiga();
    const bool monster = tileType == tileTypes::monster;
    const int k = amiga ? 4 : 2;
    // Ghosts run half a frame ahead of monsters.
    const double offset = monster ? 0.0 : 1.0 / (2.0 * k);
    const double phase = std::fmod(engine().time().gameClock() + offset, static_cast<double>(animIdleTime));
    const int index = std::min(static_cast<int>(phase * k / animIdleTime), k - 1);
    const int first = monster ? (amiga ? int{tileSpritesAmiga::monster} : int{tileSpritesC64::monster})
                              : (amiga ? int{tileSpritesAmiga::floater} : int{tileSpritesC64::floater});
    spriteRenderer->image = pField->getTileSprite(first + index);
}

void enemyScript::kill(float kickDirection) {
    if (currentAnimation == animationTypes::dying) return;
    currentAnimation = animationTypes::dying;
    animationTime = 0;
    velocity = {kickDirection * kickSpeed, kickStartYVelocity, 0};
    pField->addAnimating(*this);
    animationEndPos = object().position() - vec3{0, 300, 0};  // a target the hop never reaches
    dieDelay = pField->isAmiga() ? 0.16f : 0.0f;
    pField->controller().playFX(sfxNum::kick);
}

void enemyScript::dyingStep() {
    const float t = engine().time().deltaTime();
    if (dieDelay > 0) {
        dieDelay -= t;
        return;
    }
    // The fall step counts the time once more, so the hop lasts about a quarter second.
    animationTime += t;
    if (!frameTime::hasReached(animationTime, 0.5f)) {
        animateFall();
        return;
    }
    burst();
}

void enemyScript::burst() {
    const vec3 at = object().position();
    for (int i = 0; i < burstFragments; ++i) {
        sceneObject& fragment = engine().instantiate(explosion, object().parent());
        const float u = engine().random().value();
        const float v = engine().random().value();
        fragment.setPosition({at.x + u - 0.5f, at.y + v - 0.5f, 0});
        auto* script = fragment.getComponentInChildren<explosionScript>(true);
        if (!script)
            throw std::logic_error("explosion template '" + explosion.name + "' has no explosionScript");
        script->setSpriteArray(pField->isAmiga());
        script->dimmed = pField->reduceFlashing;
        script->setDelay(-0.08f * static_cast<float>(i));
    }
    endAnimation();
    object().setActive(false);
    pField->controller().playFX(sfxNum::pop);
    --pField->monsterCount;
}

void enemyScript::rewind(const rewindData& ro) {
    // One still bursting is active and has not given up its count yet.
    if (!object().activeSelf()) ++pField->monsterCount;
    mapObject::rewind(ro);
}

}  // namespace kw
