#include "effects/bubbleScript.h"

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"

namespace kw {

void bubbleScript::start() {
    findRenderer();
    showImage(0);
    yVel = 0.005f + engine().random().value() * 0.01f;
}

// Speeds are per frame: the effect is tied to 60 frames per second.
void bubbleScript::update() {
    yVel += 0.001f;
    object().setPosition(object().position() + vec3{0, yVel, 0});
    if (yVel < 0.05f)
        showImage(0);
    else if (yVel < 0.058f)
        showImage(1);
    else
        object().destroy();
}

}  // namespace kw
