#include "frontend/parMark.h"

#include "levelplay/staticVars.h"
#include "platform/core/sceneObject.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

void addParMark(sceneObject& tick) {
    sceneObject& mark = tick.createChild("parMark");
    // Just right of the tick's 16-pixel box, its centre level with the tick's.
    mark.addComponent<uiRect>(vec2{1, 0.5f}, vec2{4, 0}, vec2{8, 8});
    auto& label = mark.addComponent<textLabel>("*");
    label.tint = staticVars::getColour(staticVars::yellow);
    label.alignment = textAlignment::centre;
    label.vertical = verticalAlignment::middle;
    label.wrap = false;
}

}  // namespace kw
