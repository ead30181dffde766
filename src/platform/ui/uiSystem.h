#pragma once
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/vec.h"
#include "platform/ui/uiEvent.h"

namespace kw {

class world;
class sceneObject;
class selectable;
class button;
class slider;

enum class navDirection { up, down, left, right };

// The UI's selected control and the routes into the controls: pad and keyboard navigation,
// submit, back, and the pointer. Only controls on active canvases count. One per run; the
// world's services.ui points to it.
class uiSystem {
public:
    explicit uiSystem(world& w) : world_(&w) {}

    sceneObject* selected() const { return selected_.get(); }
    void setSelected(sceneObject* object);  // none clears the selection

    // Moves the selection to the nearest usable control whose centre lies in a cone around that
    // direction from the selected one's centre (rectangle centres, framebuffer pixels). A selected
    // slider takes left and right itself. With nothing selected, selects the first usable control.
    // Returns whether anything changed.
    bool navigate(navDirection direction);
    // Clicks the selected button; false if there is none or it cannot be used.
    bool submit();
    // Raised by the back / cancel control.
    uiEvent<> onBack;
    void back() { onBack.invoke(); }

    // Framebuffer pixels. A press on the topmost usable control under the pointer selects it; a
    // button is clicked if the release is over it too; a slider follows the pointer while pressed.
    void pointerDown(vec2 framebufferPixel);
    void pointerMove(vec2 framebufferPixel);
    void pointerUp(vec2 framebufferPixel);
    bool pointerHeld() const { return pointerHeld_; }

    // The usable controls on active canvases in drawing order (the last is the topmost).
    std::vector<selectable*> controls() const;
    // The topmost usable control under the point, or none.
    selectable* controlAt(vec2 framebufferPixel) const;

private:
    world* world_;
    ref<sceneObject> selected_;
    ref<selectable> pressed_;
    ref<slider> dragging_;
    bool pointerHeld_ = false;
};

}  // namespace kw
