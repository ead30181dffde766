#pragma once
#include <algorithm>
#include <climits>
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

    // Drawing changes only the pixels in [clipX0, clipX1) × [clipY0, clipY1): all of the picture
    // unless narrowed, as when only the changed parts of a frame are drawn again.
    int clipX0 = 0, clipY0 = 0, clipX1 = INT_MAX, clipY1 = INT_MAX;
    void clipTo(int x0, int y0, int x1, int y1) { clipX0 = x0, clipY0 = y0, clipX1 = x1, clipY1 = y1; }
    void unclip() { clipTo(0, 0, INT_MAX, INT_MAX); }
    // The clip box within the picture.
    int left() const { return std::max(clipX0, 0); }
    int top() const { return std::max(clipY0, 0); }
    int right() const { return std::min(clipX1, width); }
    int bottom() const { return std::min(clipY1, height); }

    rgba8& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const rgba8& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // Sets every pixel of the clip box.
    void fill(rgba8 c);
};

// Writes the framebuffer as a PNG file, every write checked. Empty when it worked, else the cause.
std::string writePng(const framebuffer& fb, const std::string& path);

}  // namespace kw
