#pragma once
#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

// How a renderer relates to the sprite masks of the loaded scenes.
enum class maskInteraction { none, visibleInsideMask, visibleOutsideMask };

// Draws one sprite at its object's world transform (16 sprite pixels per world unit, the
// sprite's pivot on the object's position). Drawn while the component is enabled, its object is
// active in the hierarchy and it is not forced off.
class spriteRenderer : public component {
public:
    spriteRenderer() = default;
    explicit spriteRenderer(const sprite* image, int sortingOrder = 0)
        : image(image), sortingOrder(sortingOrder) {}

    const sprite* image = nullptr;  // none draws nothing
    colour tint = white;            // multiplies every pixel
    bool flipX = false;             // mirrored about the pivot
    int sortingOrder = 0;           // lower draws first; equal orders keep hierarchy order
    // Hidden without being disabled: scripts that test isEnabled() keep seeing it enabled.
    bool forcedOff = false;
    maskInteraction masking = maskInteraction::none;
    // Multiplies tint.a; owned by an animationPlayer on the object, so that a clip's fade
    // keeps the colour and alpha that game code gave the renderer.
    float animationAlpha = 1.0f;

    bool isVisible() const { return image && !forcedOff && isActiveAndEnabled(); }
};

}  // namespace kw
