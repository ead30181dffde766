#pragma once
#include <functional>

namespace kw {

class world;
class inputSystem;

struct webConfig {
    // Fills one block of mono samples at 48 kHz. The page's audio asks for blocks while it runs;
    // while it does not (before the first tap, or when the browser keeps sound off) the loop pulls
    // one frame's worth per step and drops it, so that whatever waits for a sound to end goes on.
    std::function<void(float* mono, int samples)> audio;
    // Whether the mixer has anything to be heard; while it has not, the page's sound may sleep.
    std::function<bool()> audible;
};

// The browser game loop, driven by the page's animation frames: it accumulates wall time and
// runs 0–4 fixed steps per frame, and hands the framebuffer to the page (which scales it onto a
// canvas) only when the picture changed. Keyboard and game pads come in through html5.h; the page
// sends pointer and touch events (kw_web_pointer) and pulls sound (kw_web_audio). The
// framebuffer takes the landscape aspect of the page whenever the active scene changes; in
// portrait the landscape picture stays, letterboxed, while the page asks the player to turn the
// phone. Never returns: the browser owns the loop from here, so `w` and `input` must outlive
// the page (allocate them on the heap).
[[noreturn]] void runWeb(world& w, inputSystem& input, webConfig config);

}  // namespace kw
