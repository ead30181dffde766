/*
 * Polls a control's state on each update to tint its image, and resolves an object to its control.
 */
#include "platform/ui/selectable.h"

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/ui/uiSystem.h"

namespace kw {

image* selectable::graphic() const {
    if (image* g = targetGraphic.get()) return g;
    return object().getComponent<image>();
}

bool selectable::isSelected() const {
    const uiSystem* ui = engine().services.ui;
    // Goes through controlOf because the selected object may be a container above this control.
    return ui && controlOf(ui->selected()) == this;
}

void selectable::update() {
    image* g = graphic();
    if (!g) return;
    // The first match wins: switched off hides a press, and a press hides selection.
    if (!interactable)
        g->stateTint = tints.disabled;
    else if (pressed_)
        g->stateTint = tints.pressed;
    else if (isSelected())
        g->stateTint = tints.selected;
    else
        g->stateTint = tints.normal;
}

void selectable::onDisable() { pressed_ = false; }

selectable* controlOf(const sceneObject* o) {
    if (!o) return nullptr;
    if (auto* s = o->getComponent<selectable>()) return s;
    return o->getComponentInChildren<selectable>(true);
}

}  // namespace kw
