/*
 * Draws a button's frame according to whether its control is selected. framedButton puts image,
 * button and selectionLook on one object, and each update finds the control there and swaps the
 * image's sprite.
 */
#include "content/selectionLook.h"

#include "content/menuLook.h"
#include "platform/core/sceneObject.h"
#include "platform/render/spriteLibrary.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace kw {

void selectionLook::update() {
    const selectable* control = object().getComponent<selectable>();
    const bool on = control && control->isSelected();
    if (frame) {
        // The current sprite tells the look: "buttonFrameC64" changes when taken to the 16-bit
        // look, so it counts as 8-bit, while "buttonFrame" stays itself. A null source counts as
        // 16-bit.
        const bool eightBit = frame->source && frame->source != spriteInLook(frame->source, false);
        frame->source = spriteInLook(on ? selectedFrame : normalFrame, eightBit);
    }
    if (marker && marker->activeSelf() != on) marker->setActive(on);
}

button& framedButton(sceneObject& o) {
    const sprite* normal = &sprites().get("buttonFrame");  // throws naming a missing sprite
    auto& frame = o.addComponent<image>(normal);
    frame.border = {4, 4, 4, 4};
    auto& press = o.addComponent<button>();
    press.tints.selected = white;
    auto& look = o.addComponent<selectionLook>();
    look.frame = &frame;
    look.normalFrame = normal;
    look.selectedFrame = &sprites().get("buttonFrameSelected");
    return press;
}

}  // namespace kw
