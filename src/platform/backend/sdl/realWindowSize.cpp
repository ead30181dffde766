#include "platform/backend/sdl/realWindowSize.h"

#include <SDL2/SDL_syswm.h>

namespace kw {

bool realWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL itself loads X11 when it runs; the one call needed here is taken from the same library
    // rather than linking it, so the game still starts where there is no X11 at all. Asked only
    // for a moment after a switch.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return false;
    using getAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    const auto get = reinterpret_cast<getAttributes>(SDL_LoadFunction(x11, "XGetWindowAttributes"));
    XWindowAttributes a;
    const bool known = get && get(info.info.x11.display, info.info.x11.window, &a);
    SDL_UnloadObject(x11);
    if (!known) return false;
    width = a.width;
    height = a.height;
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}

}  // namespace kw
