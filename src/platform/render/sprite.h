#pragma once
#include <string>
#include <vector>

#include "platform/core/colour.h"

namespace kw {

// A ready-to-draw image. 16 sprite pixels make one world unit.
struct sprite {
    std::string name;
    int width = 0, height = 0;           // in pixels (wide sprites already doubled)
    float pivotX = 0.5f, pivotY = 0.5f;  // fractions of the size, y from the bottom
    std::vector<rgba8> pixels;           // row-major from the top row; a = 0 transparent, 255 opaque
};

using spriteList = std::vector<const sprite*>;

}  // namespace kw
