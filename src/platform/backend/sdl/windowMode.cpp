/*
 * Switches the window between windowed and fullscreen, with a borderless window over the whole
 * desktop as the fallback. A switch SDL accepts is not yet trusted: check() has to be called
 * regularly, and if the window does not cover the desktop by checkUntil_ it goes borderless. A
 * negative checkUntil_ means nothing is awaited.
 */
#include "platform/backend/sdl/windowMode.h"

#include <algorithm>

#include "platform/backend/sdl/realWindowSize.h"

namespace kw {

windowMode::windowMode(SDL_Window* window, bool fullscreen, int width, int height, double now)
    : window_(window), windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height} {
    if (fullscreen) {
        shown_ = shown::fullscreen;
        checkUntil_ = now + patience;
    }
}

void windowMode::set(bool fullscreen, double now) {
    if (fullscreen == this->fullscreen()) return;
    if (fullscreen)
        enter(now);
    else
        leave();
}

void windowMode::enter(double now) {
    // Read before the switch, since leave() puts the window back to these values.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        goBorderless();
        return;
    }
    shown_ = shown::fullscreen;
    checkUntil_ = now + patience;
}

void windowMode::leave() {
    // Ends a pending check, which could otherwise turn the restored window borderless.
    checkUntil_ = -1;
    if (shown_ == shown::borderless)
        SDL_SetWindowBordered(window_, SDL_TRUE);
    else
        SDL_SetWindowFullscreen(window_, 0);
    shown_ = shown::windowed;
    // Without a window manager leaving fullscreen changes nothing by itself: the window is put
    // back explicitly.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void windowMode::check(double now) {
    if (checkUntil_ < 0) return;
    if (coversDesktop()) {
        checkUntil_ = -1;
        return;
    }
    // Too small so far, but the switch may still be under way.
    if (now < checkUntil_) return;
    checkUntil_ = -1;
    SDL_SetWindowFullscreen(window_, 0);
    // Set first because goBorderless() can return early and leave shown_ as it is.
    shown_ = shown::windowed;
    goBorderless();
}

void windowMode::goBorderless() {
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) != 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    // The display's corner is not always 0,0 when there are several.
    SDL_SetWindowPosition(window_, desktop.x, desktop.y);
    SDL_SetWindowSize(window_, desktop.w, desktop.h);
    SDL_RaiseWindow(window_);
    shown_ = shown::borderless;
}

// Where the server cannot be asked, the switch is taken to have worked.
bool windowMode::coversDesktop() const {
    // A window of 864x480 on a 1920x1080 desktop gives false; unknown display bounds count as
    // covered.
    int w = 0, h = 0;
    if (!realWindowSize(window_, w, h)) return true;
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &desktop) != 0) return true;
    return w >= desktop.w && h >= desktop.h;
}

}  // namespace kw
