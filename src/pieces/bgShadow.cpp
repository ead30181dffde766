#include "pieces/bgShadow.h"

#include <stdexcept>
#include <string>

#include "platform/core/sceneObject.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

void bgShadow::setShadow(int shadow, bool isAmiga) {
    if (shadow < 1 || shadow > 7)
        throw std::logic_error("bgShadow: mask " + std::to_string(shadow) + " is not 1 to 7");
    const spriteList& images = isAmiga ? spriteImages : spriteImagesC64;
    const auto entry = static_cast<std::size_t>(shadowTiles[static_cast<std::size_t>(shadow)]);
    if (entry >= images.size())
        throw std::logic_error("bgShadow: its " + std::string(isAmiga ? "amiga" : "c64") + " list has " +
                               std::to_string(images.size()) + " sprites, not 6");
    auto* renderer = object().getComponent<spriteRenderer>();
    if (!renderer) throw std::logic_error("bgShadow: its object has no spriteRenderer");
    renderer->image = images[entry];
    // Ladders take the other order, so a shadow lies over a ladder in amiga style, under it in c64.
    renderer->sortingOrder = isAmiga ? 2 : 1;
}

}  // namespace kw
