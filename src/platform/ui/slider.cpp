/*
 * Holds a value within its range and shows it through the handle and fill anchors. Pointer drags
 * and steps both go through setValue. That clamps, lays out the parts and then notifies.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/sceneObject.h"

namespace kw {

float slider::clampValue(float v) const {
    // The ends may be reversed, but std::clamp needs them in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    layoutParts();
}

void slider::setValue(float v) {
    const float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping, so pushing against an end notifies nobody.
    if (value_ != before) onValueChanged.invoke(value_);
}

void slider::layoutParts() const {
    const float f = normalizedValue();
    if (uiRect* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = f;
    if (uiRect* fill = fillRect.get()) fill->anchorMax.x = f;
}

pixelRect slider::trackRect() const {
    if (const uiRect* h = handleRect.get())
        if (const sceneObject* area = h->object().parent()) return screenRectOf(*area);
    return screenRectOf(object());
}

void slider::setFromPointer(vec2 p) {
    const pixelRect t = trackRect();
    const float f = t.width > 0 ? std::clamp((p.x - t.x) / t.width, 0.0f, 1.0f) : 0.0f;
    setValue(minValue + f * (maxValue - minValue));
}

void slider::stepBy(int direction) {
    // Range 0 to 10 with keyStep 0 steps by 0.5, or by 1 with whole numbers.
    float step = keyStep > 0 ? keyStep : std::fabs(maxValue - minValue) / 20.0f;
    if (wholeNumbers) step = std::max(1.0f, std::round(step));
    // On a reversed range, moving right means lowering the value.
    if (maxValue < minValue) step = -step;
    setValue(value_ + static_cast<float>(direction) * step);
}

void slider::start() { setValueWithoutNotify(value_); }

}  // namespace kw
