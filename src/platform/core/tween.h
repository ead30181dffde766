#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/easing.h"
#include "platform/core/vec.h"

namespace kw {

class sceneObject;

// Moves an object's world position to a target along a curve over a time (frame time steps),
// calling onStep after every step and onComplete once at the end; then it removes itself.
class positionTween : public script {
public:
    positionTween(vec3 target, float seconds, easingCurve curve, std::function<void()> onStep,
                  std::function<void()> onComplete);
    void update() override;

private:
    vec3 from_{};
    vec3 target_;
    float seconds_;
    double elapsed_ = 0;  // double: 90 steps of 1/60 s must add up to exactly 1.5 s
    easingCurve curve_;
    bool begun_ = false;
    std::function<void()> onStep_;
    std::function<void()> onComplete_;
};

// Starts a tween on `mover`; the first step comes with the next frame.
positionTween& tweenPosition(sceneObject& mover, vec3 target, float seconds, easingCurve curve,
                             std::function<void()> onStep = {}, std::function<void()> onComplete = {});

}  // namespace kw
