#include "pieces/mapObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void mapObject::update() {
    // A level rebuilt after a restart is made under an active canvas, so its pieces can get a
    // frame step before the finishing pass has bound them; they wait for it.
    if (!pGame) return;
    if (spriteRenderer) {
        const float f = pGame->fading ? pGame->fadeLevel : 1.0f;
        spriteRenderer->tint = colour{f, f, f, 1};
    }
    animateObject();
}

void mapObject::animateObject() {
    if (currentAnimation == animationTypes::falling) animateFall();
}

void mapObject::animateFall() {
    const float t = engine().time().deltaTime();
    animationTime += t;
    if (!frameTime::isPast(animationTime, animationDelay)) return;
    velocity.y = std::max(velocity.y + t * gravity, gravity);
    const vec3 moved = object().position() + vec3{velocity.x * t, velocity.y * t, 0};
    if (moved.y < animationEndPos.y) {
        object().setPosition(animationEndPos);
        endAnimation();
        if (tileType != game::tileTypes::rock) pGame->playFX(game::sfxNum::walk1);
        return;
    }
    object().setPosition(moved);
}

int mapObject::getTileX() { return static_cast<int>(object().position().x); }

int mapObject::getTileY() { return static_cast<int>(-object().position().y); }

void mapObject::rewind(const rewindData& ro) {
    if (!object().activeSelf()) object().setActive(true);
    object().setPosition({static_cast<float>(ro.xPos), static_cast<float>(-ro.yPos), 0});
    currentAnimation = animationTypes::idle;
    if (spriteRenderer) spriteRenderer->tint = white;
    if (pGame) pGame->removeAnimating(this);
}

void mapObject::modify(int, int) {
    if (pGame) return;
    sceneObject* holder = engine().find("game");
    pGame = holder ? holder->getComponent<game>() : nullptr;
    if (!pGame) throw std::logic_error("mapObject::modify: no active scene object \"game\" with a game script");
}

void mapObject::endAnimation() {
    pGame->removeAnimating(this);
    currentAnimation = animationTypes::idle;
    animationDelay = 0;
    animationTime = 0;
}

void mapObject::startFallAnimation(float rowToFallTo, float delay) {
    animationEndPos = {object().position().x, -rowToFallTo, 0};
    animationDelay = delay;
    animationTime = 0;
    velocity = {};
    currentAnimation = animationTypes::falling;
    pGame->animatingObjects.emplace_back(this);
}

}  // namespace kw
