#pragma once
#include "platform/core/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/uiEvent.h"
#include "platform/ui/uiRect.h"

namespace kw {

// A horizontal value control. The handle's uiRect is anchored at the value's fraction inside its
// parent (the slide area, conventionally "Handle Slide Area/Handle"); the fill's uiRect stretches
// from the left of its parent to that fraction. A pointer drag over the slide area sets the value;
// left and right navigation step it.
class slider : public selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Step for left/right navigation; 0 picks a twentieth of the range (at least 1 with whole
    // numbers).
    float keyStep = 0;
    ref<uiRect> fillRect;
    ref<uiRect> handleRect;

    uiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps to [minValue, maxValue], rounds with wholeNumbers, moves handle and fill and, if the
    // value changed, calls onValueChanged with it.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;

    // The rectangle a pointer drags across: the handle's parent, else the slider's own.
    pixelRect trackRect() const;
    void setFromPointer(vec2 framebufferPixel);
    void stepBy(int direction);  // -1 left, +1 right

    void start() override;

private:
    float clampValue(float v) const;
    void layoutParts() const;

    float value_ = 0;
};

}  // namespace kw
