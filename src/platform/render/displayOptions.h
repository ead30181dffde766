#pragma once

namespace kw {

// How the window shows the picture: asked for by the options, carried out by the backend, which
// writes back what it could do. The world's one: `w.service<displayOptions>()`.
struct displayOptions {
    // Asked for by the player; the backend sets it to what the window really is (F11 changes it).
    bool fullscreen = false;
    // Scale the picture to fit the window, nearest neighbour, rather than by the largest whole
    // multiple that fits.
    bool fillScaling = false;
    // Set by the backend: whether this device can switch to fullscreen at all.
    bool canFullscreen = false;
};

}  // namespace kw
