/*
 * Plays one fragment of a burst on a clock that may start below zero. start leaves that clock
 * alone, so a delay set beforehand survives it; update then reveals, moves and finally destroys
 * the fragment.
 */
#include "effects/explosionScript.h"

#include "platform/core/frameTime.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void explosionScript::start() {
    findRenderer();
    showImage(0);
    spriteRenderer->forcedOff = true;
    if (dimmed) spriteRenderer->tint = {dimmedBrightness, dimmedBrightness, dimmedBrightness, 1};
    yVel = 0;
}

void explosionScript::update() {
    animationTime += engine().time().deltaTime();
    if (animationTime < 0) return;
    yVel -= 0.003f;
    // Subtracting a negative speed moves the fragment up: 0.003 in the first visible frame, 0.006
    // more in the next.
    object().setPosition(object().position() - vec3{0, yVel, 0});
    spriteRenderer->forcedOff = false;
    if (!frameTime::hasReached(animationTime, animationSeconds))
        showImage(static_cast<int>(animationTime / animationSeconds * static_cast<float>(imageCount())));
    else
        object().destroy();
}

}  // namespace kw
