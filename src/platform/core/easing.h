/*
 * Reshapes linear progress into motion curves. u is not clamped, so a value outside the range is
 * extrapolated.
 */
#pragma once
#include <cmath>
#include <numbers>

namespace kw {

enum class easingCurve { linear, easeInOut, easeOutBack, easeOutSine };

// Curve values for progress u in [0, 1].
inline float ease(easingCurve curve, float u) {
    switch (curve) {
        case easingCurve::easeInOut:
            return u * u * (3.0f - 2.0f * u);
        // Overshoots and settles back: u = 0.5 gives v = -0.5 and about 1.088, while u = 1 gives
        // exactly 1.
        case easingCurve::easeOutBack: {
            constexpr float s = 1.70158f;
            const float v = u - 1.0f;
            return v * v * ((s + 1.0f) * v + s) + 1.0f;
        }
        case easingCurve::easeOutSine:
            return std::sin(u * std::numbers::pi_v<float> / 2.0f);
        case easingCurve::linear:
            break;
    }
    return u;
}

}  // namespace kw
