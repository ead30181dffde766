#pragma once
#include "platform/core/component.h"
#include "platform/core/vec.h"

namespace kw {

// A rectangle in framebuffer pixels: origin top-left, y down.
struct pixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
};

// The layout of a UI element inside its parent's rectangle (the nearest ancestor with a uiRect,
// else the canvas, which covers the framebuffer). Fractions are of the parent's size measured from
// its top-left corner. With anchorMin == anchorMax the element has exactly `size` pixels and its
// pivot sits `offset` pixels from the anchor point; where the anchors differ on an axis the element
// stretches between them and `size` is added to that stretched extent. So one layout adapts to
// every aspect from 4:3 to 21:9. The object's local scale (x, y) scales the result about its pivot.
class uiRect : public component {
public:
    uiRect() = default;
    uiRect(vec2 anchor, vec2 offset, vec2 size, vec2 pivot = {0.5f, 0.5f})
        : anchorMin(anchor), anchorMax(anchor), offset(offset), size(size), pivot(pivot) {}

    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 offset{};
    vec2 size{100, 30};
    vec2 pivot{0.5f, 0.5f};

    // Stretch over the whole parent.
    void fillParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        offset = {};
        size = {};
    }

    pixelRect rectIn(const pixelRect& parent) const;
    // The element's rectangle on the framebuffer, from its ancestors' layouts.
    pixelRect screenRect() const;
};

// The rectangle of any UI object: its uiRect's, else its parent's, else the canvas's.
pixelRect screenRectOf(const sceneObject& o);

}  // namespace kw
