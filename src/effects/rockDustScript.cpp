/*
 * Advances a clock by the frame time, shows the image for the share of the run that has passed,
 * and destroys the object at the end.
 */
#include "effects/rockDustScript.h"

#include "platform/core/frameTime.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"

namespace kw {

void rockDustScript::start() {
    findRenderer();
    showImage(0);
}

void rockDustScript::update() {
    animationTime += engine().time().deltaTime();
    // With 6 images, 0.16 seconds gives 3.2, so image 3 shows.
    if (!frameTime::hasReached(animationTime, animationSeconds))
        showImage(static_cast<int>(animationTime / animationSeconds * static_cast<float>(imageCount())));
    else
        object().destroy();
}

}  // namespace kw
