/*
 * Each frame a tween adds the frame's time, eases the elapsed share of its duration and places its
 * object between start and target, then runs its callbacks.
 */
#include "platform/core/tween.h"

#include <algorithm>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"

namespace kw {

positionTween::positionTween(vec3 target, float seconds, easingCurve curve, std::function<void()> onStep,
                             std::function<void()> onComplete)
    : target_(target),
      seconds_(seconds),
      curve_(curve),
      onStep_(std::move(onStep)),
      onComplete_(std::move(onComplete)) {}

void positionTween::update() {
    // The start is read at the first update, so moves made between creation and then are
    // respected.
    if (!begun_) {
        from_ = object().position();
        begun_ = true;
    }
    elapsed_ += engine().time().deltaTime();
    // Capped at 1: 0.5 s of 2 s gives 0.25, 3 s gives 1, and a duration of 0 or less finishes at
    // once.
    const float u = seconds_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / seconds_)) : 1.0f;
    const float e = ease(curve_, u);
    object().setPosition(from_ + (target_ - from_) * e);
    if (onStep_) onStep_();
    if (u >= 1.0f) {
        destroy();
        if (onComplete_) onComplete_();
    }
}

positionTween& tweenPosition(sceneObject& mover, vec3 target, float seconds, easingCurve curve,
                             std::function<void()> onStep, std::function<void()> onComplete) {
    return mover.addComponent<positionTween>(target, seconds, curve, std::move(onStep),
                                             std::move(onComplete));
}

}  // namespace kw
