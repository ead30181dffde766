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
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        throw std::invalid_argument("framebuffer aspect must be a positive number, got " + std::to_string(aspect));
    // Clamped before rounding, so a huge aspect cannot overflow the conversion.
    const float wide = std::min(standardHeight * aspect, 1e6f);
    return std::max(minimumWidth, static_cast<int>(std::lround(wide)));
}

framebuffer framebuffer::forAspect(float aspect) { return framebuffer(widthForAspect(aspect), standardHeight); }

void framebuffer::fill(rgba8 c) {
    if (pixels.empty()) return;
    // One row by hand, the rest by block copies: far quicker than a store per pixel.
    std::fill_n(pixels.begin(), width, c);
    for (int y = 1; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * width, pixels.data(), sizeof(rgba8) * width);
}

std::string writePng(const framebuffer& fb, const std::string& path) {
    return writePngFile(path, fb.width, fb.height, fb.pixels.data());
}

}  // namespace kw
