#pragma once
#include <array>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

// The shadow that walls cast on a backdrop. Not a piece: it never enters the play field and
// never turns grey.
class bgShadow : public script {
public:
    // Shadow mask (4 wall left, 2 wall above, 1 wall above-left) to the entry of the six
    // shadow sprites; mask 0 gets no overlay at all.
    const std::array<int, 8> shadowTiles{0, 5, 0, 1, 2, 3, 4, 4};
    spriteList spriteImages;     // amiga
    spriteList spriteImagesC64;  // c64

    // shadow: 1 to 7.
    void setShadow(int shadow, bool isAmiga);
};

}  // namespace kw
