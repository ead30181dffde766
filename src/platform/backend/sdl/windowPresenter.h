#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/pictureFit.h"
#include "platform/frame/sceneDrawables.h"
#include "platform/render/framebuffer.h"

namespace kw {

// Puts the framebuffer into the window's own surface: nearest-neighbour scaling of just the boxes
// that changed, converted once into the window's pixel format, and only those rectangles sent to
// the display. The cost of a frame follows what changed, not the size of the window. The black
// bars are drawn only after the window changed.
class windowPresenter {
public:
    explicit windowPresenter(SDL_Window* window) : window_(window) {}

    // The window was resized, exposed or shown again: the next present draws everything.
    void invalidate() { whole_ = true; }
    // The window's surface size in pixels; false (with SDL's reason in SDL_GetError) if the
    // window has no surface.
    bool outputSize(int& width, int& height);
    // Shows `boxes` of fb (all of it after invalidate) at `picture`; false if the window has no
    // surface.
    bool present(const framebuffer& fb, const std::vector<pixelBounds>& boxes, const pictureRect& picture);

private:
    SDL_Surface* surface();
    void mapColumns(const framebuffer& fb, const pictureRect& picture);
    void scaleBox(const framebuffer& fb, const pixelBounds& box, SDL_Surface& target);

    SDL_Window* window_;
    bool whole_ = true;
    pictureRect picture_;
    int fbWidth_ = 0, fbHeight_ = 0;
    std::vector<int> sourceColumn_;   // per picture column: the framebuffer column it shows
    std::vector<std::uint32_t> row_;  // one scaled row in the window's format
    std::vector<SDL_Rect> updates_;   // the rectangles sent to the display
};

}  // namespace kw
