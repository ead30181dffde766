#pragma once
#include <SDL2/SDL.h>

namespace kw {

// Fullscreen for the game's window, with or without a window manager: the desktop's fullscreen
// mode where it takes effect, else (the switch failed, or the window did not cover the desktop
// soon after) a borderless window the size of the desktop. Leaving either brings back the
// window as it was.
class windowMode {
public:
    // A window created fullscreen or not, `width` × `height` when windowed.
    windowMode(SDL_Window* window, bool fullscreen, int width, int height, double now);

    bool fullscreen() const { return shown_ != shown::windowed; }
    // Whether fullscreen is the fallback window.
    bool borderless() const { return shown_ == shown::borderless; }
    void set(bool fullscreen, double now);
    // Called every frame; after a switch, checks whether it took effect and falls back if not.
    void check(double now);

    // How long a window manager may take to carry out the switch.
    static constexpr double patience = 0.3;

private:
    enum class shown { windowed, fullscreen, borderless };
    void enter(double now);
    void leave();
    void goBorderless();
    bool coversDesktop() const;

    SDL_Window* window_;
    shown shown_ = shown::windowed;
    double checkUntil_ = -1;  // while a switch to fullscreen awaits its effect
    SDL_Rect windowed_;       // where the window goes back to
};

}  // namespace kw
