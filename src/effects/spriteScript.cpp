/*
 * Shows one picture at a time from the image list chosen for a sprite effect. setSpriteArray()
 * must come first: it stores a pointer to one of the object's own two lists, and images(), through
 * which the other methods read, throws until that is done.
 */
#include "effects/spriteScript.h"

#include <stdexcept>
#include <string>

#include "platform/core/sceneObject.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void spriteScript::setSpriteArray(bool isAmiga) { spriteArray = isAmiga ? &amigaSprites : &c64Sprites; }

void spriteScript::findRenderer() {
    spriteRenderer = object().getComponentInChildren<kw::spriteRenderer>(true);
    if (!spriteRenderer)
        throw std::logic_error("sprite effect '" + object().name + "' has no spriteRenderer");
}

const spriteList& spriteScript::images() const {
    if (!spriteArray) throw std::logic_error("sprite effect '" + object().name + "': no sprite list chosen");
    return *spriteArray;
}

int spriteScript::imageCount() const { return static_cast<int>(images().size()); }

void spriteScript::showImage(int index) {
    const spriteList& list = images();
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::logic_error("sprite effect '" + object().name + "': image " + std::to_string(index) +
                               " is outside its list of " + std::to_string(list.size()));
    // The renderer is looked up once the index has passed its check, and later calls reuse the
    // pointer.
    if (!spriteRenderer) findRenderer();
    spriteRenderer->image = list[static_cast<std::size_t>(index)];
}

}  // namespace kw
