#include "frontend/parMark.h"

#include "levelplay/staticVars.h"
#include "platform/core/sceneObject.h"
#include "platform/ui/image.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

void addParMark(sceneObject& tick) {
    // On the tick's top right corner, over the button's frame: beside the tick there is room only
    // on wide screens, and a neighbouring button covers it on narrow ones. A dark square behind it
    // keeps the star clear of the frame.
    sceneObject& mark = tick.createChild("parMark");
    mark.addComponent<uiRect>(vec2{1, 0}, vec2{-1, 2}, vec2{8, 8});
    mark.addComponent<image>(nullptr, colour{0, 0, 0, 0.85f});
    sceneObject& star = mark.createChild("star");
    star.addComponent<uiRect>().fillParent();
    auto& label = star.addComponent<textLabel>("*");
    label.tint = staticVars::getColour(staticVars::yellow);
    label.alignment = textAlignment::centre;
    label.vertical = verticalAlignment::middle;
    label.wrap = false;
}

}  // namespace kw
