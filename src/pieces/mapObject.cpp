/*
 * Runs the motion that the pieces share. Each frame step tints the sprite and then hands over to
 * animateObject, which subclasses override. A fall is set up by startFallAnimation, advanced by
 * animateFall and closed by endAnimation. The play field's record of animating pieces is kept in
 * step: a piece is added when its fall starts and removed when it lands or is rewound.
 */
#include "pieces/mapObject.h"

#include <algorithm>

#include "platform/core/frameTime.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void mapObject::update() {
    // A level rebuilt after a restart is made under an active canvas, so its pieces can get a
    // frame step before the finishing pass has bound them; they wait for it.
    if (!pField) return;
    if (spriteRenderer) {
        const float f = pField->fading ? pField->fadeLevel : 1.0f;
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
    // The falling speed is capped at 25 units per second, because the gravity constant also serves
    // as the lowest velocity.
    velocity.y = std::max(velocity.y + t * gravity, gravity);
    const vec3 moved = object().position() + vec3{velocity.x * t, velocity.y * t, 0};
    if (moved.y < animationEndPos.y) {
        object().setPosition(animationEndPos);
        endAnimation();
        // A rock is left out because rockScript::land plays its own thud.
        if (tileType != tileTypes::rock) pField->controller().playFX(sfxNum::walk1);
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
    if (pField) pField->removeAnimating(this);
}

void mapObject::modify(int, int) {
    if (!pField) pField = &findPlayField(*this);
}

void mapObject::endAnimation() {
    pField->removeAnimating(this);
    currentAnimation = animationTypes::idle;
    animationDelay = 0;
    animationTime = 0;
}

void mapObject::startFallAnimation(float rowToFallTo, float delay) {
    // Rows count downwards while y counts upwards, so row 5 becomes y = -5.
    animationEndPos = {object().position().x, -rowToFallTo, 0};
    animationDelay = delay;
    animationTime = 0;
    velocity = {};
    currentAnimation = animationTypes::falling;
    pField->addAnimating(*this);
}

}  // namespace kw
