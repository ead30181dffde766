#pragma once
#include <vector>

#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

// A picture stretched (nearest neighbour) over its object's UI rectangle: a sprite, or a block of
// pixels the game fills itself (row-major from the top; used when `texture` is none; a block whose
// size does not match pixelWidth × pixelHeight is a programming error and throws when drawn).
class rawImage : public component {
public:
    rawImage() = default;
    explicit rawImage(const sprite* s, colour c = white) : texture(s), tint(c) {}

    const sprite* texture = nullptr;
    int pixelWidth = 0, pixelHeight = 0;
    std::vector<rgba8> pixels;
    colour tint = white;
};

}  // namespace kw
