#pragma once
#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

// Pixels kept unstretched at each edge of a 9-slice image.
struct sliceBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left || top || right || bottom; }
};

// A sprite stretched (nearest neighbour) over its object's UI rectangle, or with a border, the
// corners kept, the edges stretched one way and the middle both ways. With no sprite it fills the
// rectangle with its colour.
class image : public component {
public:
    image() = default;
    explicit image(const sprite* s, colour c = white) : source(s), tint(c) {}

    const sprite* source = nullptr;
    colour tint = white;
    sliceBorder border;

    // Multiplied into tint while drawing; a button or slider sets it to show its state (selected,
    // pressed, switched off), so game code owns `tint` alone.
    colour stateTint = white;
};

}  // namespace kw
