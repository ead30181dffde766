#pragma once
#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/core/vec.h"

namespace kw {

class world;

enum class clearMode { solidColour, none };

// An orthographic camera looking down the depth axis from its object's position. The view is
// 2 × orthographicSize world units high and aspect times that wide; it maps onto a framebuffer
// of pixelHeight × round(pixelHeight × aspect) pixels (16 pixels per unit at the default 4.5).
class camera : public component {
public:
    float orthographicSize = 4.5f;  // half the view height, world units
    float aspect = 2.0f;            // width / height
    colour backgroundColour = black;
    clearMode clear = clearMode::solidColour;
    float nearClip = 0.3f;
    int pixelHeight = 144;

    int pixelWidth() const;
    float pixelsPerUnit() const { return pixelHeight / (2.0f * orthographicSize); }
    vec3 position() const;

    // Framebuffer pixel coordinates: origin at the top-left corner, y down, continuous (the
    // centre of pixel (0, 0) is (0.5, 0.5)). The world point lies at the near clip distance
    // in front of the camera.
    vec3 screenToWorld(vec2 framebufferPixel) const;
    vec2 worldToScreen(vec3 worldPoint) const;
};

// The first active, enabled camera of the loaded scenes in hierarchy order; none if there is none.
camera* mainCamera(const world& w);

}  // namespace kw
