#pragma once

namespace kw {

struct pictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const pictureRect&, const pictureRect&) = default;
};

// Where a framebuffer goes on a screen without stretching its pixels: the largest whole-number
// scale that fits, centred with black bars; only a screen smaller than the picture itself gets a
// fractional (still nearest-neighbour, aspect-keeping) scale. With `fill`, the largest scale that
// fits, whole or not: the picture fills the window's width or height, some of its pixels one
// screen pixel wider or taller than others.
pictureRect fitPicture(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight,
                       bool fill = false);

// Along one axis of a picture `pictureSize` pixels long showing a framebuffer `fbSize` pixels
// long: the framebuffer pixel that picture pixel p shows (nearest neighbour), and the first picture
// pixel showing framebuffer pixel `source` or a later one.
inline int shownPixel(int p, int fbSize, int pictureSize) { return int(long(p) * fbSize / pictureSize); }
inline int firstShowing(int source, int fbSize, int pictureSize) {
    return int((long(source) * pictureSize + fbSize - 1) / fbSize);
}

}  // namespace kw
