#pragma once
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

class spriteRenderer;

// An axis-aligned rectangle in world units.
struct worldRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    float centreX() const { return (minX + maxX) * 0.5f; }
    float centreY() const { return (minY + maxY) * 0.5f; }
};

// A mask area: the pixels of a sprite with alpha above one half, placed by the object's world
// transform like a spriteRenderer would place it. Renderers whose `masking` is not none draw only
// inside (or only outside) the union of every active, enabled mask of the loaded scenes.
// With no image of its own the mask follows the sprite of a spriteRenderer on the same object,
// so a growing wipe sprite can also be the mask it reveals.
class spriteMask : public component {
public:
    spriteMask() = default;
    explicit spriteMask(const sprite* image) : image(image) {}

    const sprite* image = nullptr;

    // The sprite in use: its own, else the one of a spriteRenderer on the object (may be none).
    const sprite* maskSprite() const;
    // The world rectangle the mask's sprite covers (rotation included); empty at the object's
    // position when there is no sprite.
    worldRect bounds() const;
};

}  // namespace kw
