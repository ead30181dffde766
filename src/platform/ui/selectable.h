#pragma once
#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"

namespace kw {

// What a UI control looks like in each state: multiplied into its target image's colour.
struct controlTints {
    colour normal = white;
    colour selected{1.0f, 0.85f, 0.45f, 1.0f};
    colour pressed{0.7f, 0.7f, 0.7f, 1.0f};
    colour disabled{0.75f, 0.75f, 0.75f, 1.0f};
};

// Base of the controls the UI's selection and pointer reach (button, slider). A control counts
// while it is interactable, enabled and on an active object under an active canvas.
class selectable : public script {
public:
    bool interactable = true;
    // The image whose colour shows the state; none means the image on the control's own object.
    ref<image> targetGraphic;
    controlTints tints;

    image* graphic() const;
    bool isSelected() const;  // the UI's selected control is this control's object
    bool isPressed() const { return pressed_; }
    bool canInteract() const { return interactable && isActiveAndEnabled(); }

    // Called by the UI system.
    void setPressed(bool pressed) { pressed_ = pressed; }

    void update() override;     // applies the state tint
    void onDisable() override;  // a hidden control forgets its press

private:
    bool pressed_ = false;
};

}  // namespace kw

namespace kw {
class sceneObject;
// The control an object stands for: its own selectable, else the first one below it (a selected
// object may be a container whose button lies in its hierarchy). None for none.
selectable* controlOf(const sceneObject* object);
}  // namespace kw
