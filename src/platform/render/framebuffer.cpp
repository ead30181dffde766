/*
 * Allocates the picture, sizes it for a screen aspect, and fills its clip box. Pixels sit in one
 * row-major vector, so rows can be copied as blocks and handed whole to the PNG writer.
 */
#include "platform/render/framebuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/render/pngFile.h"

namespace kw {

framebuffer::framebuffer(int w, int h, rgba8 fillColour)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fillColour) {
    if (w <= 0 || h <= 0) throw std::invalid_argument("framebuffer size must be positive");
}

int framebuffer::widthForAspect(float aspect) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is
    // rejected too.
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        throw std::invalid_argument("framebuffer aspect must be a positive number, got " +
                                    std::to_string(aspect));
    // Clamped before rounding, so a huge aspect cannot overflow the conversion.
    const float wide = std::min(standardHeight * aspect, 1e6f);
    // An aspect of 16:9 gives 256 pixels; a square one gives 144, which is raised to 208.
    return std::max(minimumWidth, static_cast<int>(std::lround(wide)));
}

framebuffer framebuffer::forAspect(float aspect) {
    return framebuffer(widthForAspect(aspect), standardHeight);
}

void framebuffer::fill(rgba8 c) {
    const int x0 = left(), x1 = right(), y0 = top(), y1 = bottom();
    // Without this an empty box would still reach the row copies, where a negative width turns
    // into a huge byte count.
    if (x0 >= x1 || y0 >= y1) return;
    // One row by hand, the rest by block copies: far quicker than a store per pixel.
    rgba8* first = pixels.data() + static_cast<std::size_t>(y0) * width + x0;
    std::fill_n(first, x1 - x0, c);
    for (int y = y0 + 1; y < y1; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width + x0, first,
                    sizeof(rgba8) * (x1 - x0));
}

std::string writePng(const framebuffer& fb, const std::string& path) {
    return writePngFile(path, fb.width, fb.height, fb.pixels.data());
}

}  // namespace kw
