/*
 * Plays one puff of dust on a single clock: setUp picks the run of images and the start time,
 * start hides the renderer, and update shows and moves the puff once the clock reaches zero.
 */
#include "effects/dirtDustScript.h"

#include "platform/core/frameTime.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void dirtDustScript::setUp(int frame, float delay, bool isAmiga) {
    setSpriteArray(isAmiga);
    // With 20 images each theme has 4, so theme 2 starts at image 8.
    frameCount = imageCount() / 5;
    baseSprite = frame * frameCount;
    animationTime = delay;
}

void dirtDustScript::start() {
    findRenderer();
    yVel = engine().random().value() / 100.0f;
    spriteRenderer->forcedOff = true;
}

void dirtDustScript::update() {
    animationTime += engine().time().deltaTime();
    if (animationTime < 0) return;
    spriteRenderer->forcedOff = false;
    // Leaving here keeps the index below from running into the next theme's images.
    if (frameTime::hasReached(animationTime, animationSeconds)) {
        object().destroy();
        return;
    }
    yVel += 0.001f;
    object().setPosition(object().position() - vec3{0, yVel, 0});
    showImage(baseSprite + static_cast<int>(animationTime * 2 * static_cast<float>(frameCount)));
}

}  // namespace kw
