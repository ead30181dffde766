#pragma once
#include <SDL2/SDL.h>

namespace kw {

// The window's size as the display server has it, which can differ from SDL's own idea: asked
// for fullscreen with no window manager to carry it out, SDL reports the desktop's size while the
// window keeps its own. False where the server cannot be asked (not X11).
bool realWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace kw
