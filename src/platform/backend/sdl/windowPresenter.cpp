/*
 * Copies changed framebuffer boxes into the SDL window surface, then asks SDL to show the touched
 * rectangles. present() drives a frame: it fetches the surface, has mapColumns bring the column
 * table up to date, and calls scaleBox for each box, or once for the whole framebuffer while
 * whole_ is set. scaleBox relies on the picture and table left by mapColumns and appends to
 * updates_, which present() empties first and sends last, so that order must stay.
 */
#include "platform/backend/sdl/windowPresenter.h"

#include <algorithm>
#include <cstring>

namespace kw {

SDL_Surface* windowPresenter::surface() {
    // A resize frees the old surface; asking again makes the new one.
    return SDL_GetWindowSurface(window_);
}

bool windowPresenter::outputSize(int& width, int& height) {
    SDL_Surface* s = surface();
    if (!s) return false;
    width = s->w;
    height = s->h;
    return true;
}

void windowPresenter::mapColumns(const framebuffer& fb, const pictureRect& picture) {
    if (picture == picture_ && fb.width == fbWidth_ && fb.height == fbHeight_) return;
    picture_ = picture;
    fbWidth_ = fb.width;
    fbHeight_ = fb.height;
    // A negative width would wrap to a huge size_t, so it counts as zero.
    sourceColumn_.resize(std::size_t(std::max(picture.width, 0)));
    for (int x = 0; x < picture.width; ++x) sourceColumn_[x] = shownPixel(x, fb.width, picture.width);
    row_.resize(sourceColumn_.size());
    // A moved or resized picture leaves old pixels outside its new place; only a full redraw
    // clears them.
    whole_ = true;
}

void windowPresenter::scaleBox(const framebuffer& fb, const pixelBounds& box, SDL_Surface& target) {
    const pictureRect& p = picture_;
    const int dx0 = firstShowing(box.x0, fb.width, p.width), dx1 = firstShowing(box.x1, fb.width, p.width);
    const int dy0 = firstShowing(box.y0, fb.height, p.height),
              dy1 = firstShowing(box.y1, fb.height, p.height);
    // A box can cover no picture pixel when the picture is smaller than the framebuffer.
    if (dx1 <= dx0 || dy1 <= dy0) return;
    const SDL_PixelFormat& f = *target.format;
    const bool packed = f.BytesPerPixel == 4;
    const int bytes = f.BytesPerPixel;
    auto* base = static_cast<std::uint8_t*>(target.pixels);
    for (int dy = dy0; dy < dy1;) {
        const int sy = shownPixel(dy, fb.height, p.height);
        // Picture rows showing the same source row are converted once and copied: at three times
        // the size, one conversion serves three rows. firstShowing(sy + 1) must lie beyond dy, or
        // the loop would stand still.
        const int rows = std::min(dy1, firstShowing(sy + 1, fb.height, p.height)) - dy;
        const rgba8* src = &fb.pixels[std::size_t(sy) * fb.width];
        // In the window's format when it is four bytes a pixel (nearly always); else as ARGB for
        // SDL to convert.
        for (int dx = dx0; dx < dx1; ++dx) {
            const rgba8 c = src[sourceColumn_[dx]];
            row_[dx] = packed ? (std::uint32_t(c.r) << f.Rshift | std::uint32_t(c.g) << f.Gshift |
                                 std::uint32_t(c.b) << f.Bshift | f.Amask)
                              : (0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
        }
        for (int r = 0; r < rows; ++r) {
            // Rows are stepped by pitch, since a surface may pad them beyond width times bytes.
            std::uint8_t* out =
                base + std::size_t(p.y + dy + r) * target.pitch + std::size_t(p.x + dx0) * bytes;
            if (packed)
                std::memcpy(out, &row_[dx0], std::size_t(dx1 - dx0) * 4);
            else
                SDL_ConvertPixels(dx1 - dx0, 1, SDL_PIXELFORMAT_ARGB8888, &row_[dx0], (dx1 - dx0) * 4,
                                  f.format, out, target.pitch);
        }
        dy += rows;
    }
    updates_.push_back({p.x + dx0, p.y + dy0, dx1 - dx0, dy1 - dy0});
}

bool windowPresenter::present(const framebuffer& fb, const std::vector<pixelBounds>& boxes,
                              const pictureRect& picture) {
    SDL_Surface* s = surface();
    if (!s) return false;
    mapColumns(fb, picture);
    // whole_ is not cleared on this path, so a full redraw that is due stays due.
    if (picture.width <= 0 || picture.height <= 0 || picture.x < 0 || picture.y < 0 ||
        picture.x + picture.width > s->w || picture.y + picture.height > s->h)
        return true;  // a window being resized: the next measure brings a picture that fits
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    updates_.clear();
    // Kept in a local because whole_ is cleared before the update call is chosen.
    const bool whole = whole_;
    if (whole) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        scaleBox(fb, {0, 0, fb.width, fb.height}, *s);
    } else {
        for (const pixelBounds& b : boxes) scaleBox(fb, b, *s);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    whole_ = false;
    // The black bars lie outside the rectangles in updates_, so a full redraw sends the entire
    // surface.
    if (whole) return SDL_UpdateWindowSurface(window_) == 0;
    if (updates_.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window_, updates_.data(), int(updates_.size())) == 0;
}

}  // namespace kw
