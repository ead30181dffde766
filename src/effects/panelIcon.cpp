/*
 * Shows one panel icon: the style's list is chosen first, then the image, and an object without a
 * renderer of its own raises an error naming it.
 */
#include "effects/panelIcon.h"

#include <stdexcept>

#include "platform/core/sceneObject.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void panelIcon::setFrame(panelIconType type, bool isAmiga) {
    setSpriteArray(isAmiga);
    spriteRenderer = object().getComponent<kw::spriteRenderer>();
    if (!spriteRenderer)
        throw std::logic_error("panelIcon '" + object().name + "' has no spriteRenderer on its object");
    showImage(type);
}

}  // namespace kw
