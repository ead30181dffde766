/*
 * Finds where to draw a picture on a screen, centred and in proportion; any size of zero or less
 * gives an empty rectangle.
 */
#include "platform/backend/sdl/pictureFit.h"

#include <algorithm>
#include <cmath>

namespace kw {

pictureRect fitPicture(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight, bool fill) {
    if (screenWidth <= 0 || screenHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    const double fit = std::min(double(screenWidth) / pictureWidth, double(screenHeight) / pictureHeight);
    // A 320x200 picture on a 1000x700 screen fits 3.125 times: drawn 960x600 at (20, 50), or with
    // fill 1000x625 at (0, 37).
    const double scale = fit >= 1.0 && !fill ? std::floor(fit) : fit;
    const int w = std::max(1, int(std::lround(pictureWidth * scale)));
    const int h = std::max(1, int(std::lround(pictureHeight * scale)));
    return {(screenWidth - w) / 2, (screenHeight - h) / 2, std::min(w, screenWidth),
            std::min(h, screenHeight)};
}

}  // namespace kw
