#pragma once
#include <string>
#include <vector>

#include "platform/core/colour.h"

namespace kw {

// The RGBA8 picture the world is drawn into; backends only scale it to the screen.
// Row-major from the top row.
struct framebuffer {
    int width = 0;
    int height = 0;
    std::vector<rgba8> pixels;

    framebuffer() = default;
    framebuffer(int width, int height, rgba8 fill = {0, 0, 0, 255});

    // 144 pixels high, round(144 × aspect) wide but never narrower than `minimumWidth`: a
    // narrower screen shows the picture letterboxed. Throws std::invalid_argument for an aspect
    // that is not a positive, finite number.
    static framebuffer forAspect(float aspect);
    static int widthForAspect(float aspect);
    static constexpr int standardHeight = 144;
    // 13 world units of 16 pixels: the 11 columns of a level and a border column each side.
    static constexpr int minimumWidth = 13 * 16;

    rgba8& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const rgba8& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void fill(rgba8 c);
};

// Writes the framebuffer as a PNG file, every write checked. Empty when it worked, else the cause.
std::string writePng(const framebuffer& fb, const std::string& path);

}  // namespace kw
