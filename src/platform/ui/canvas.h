#pragma once
#include "platform/core/component.h"
#include "platform/ui/uiRect.h"

namespace kw {

class world;

// The root of a screen-space UI tree. Its rectangle is the whole framebuffer, whose size comes
// from the main camera (pixelHeight, aspect); children lay out with uiRect in framebuffer pixels.
// World sprites under a canvas object still draw in world space: only UI elements (image,
// rawImage, textLabel) draw in the canvas pass. An inactive canvas hides and disables its tree.
class canvas : public component {
public:
    pixelRect rect() const;
};

// The framebuffer size the UI lays out against (from the main camera; 288 × 144 without one).
vec2 uiScreenSize(const world& w);

}  // namespace kw
