#pragma once

namespace kw {

class world;
class inputSystem;
class mixer;

struct webConfig {
    // The game's sound, 48 kHz mono. The page's audio asks for blocks while it runs; while it
    // does not (before the first tap, when the browser keeps sound off, or while nothing is
    // audible and the page's sound sleeps) the loop moves the mixer on by one frame's worth per
    // step, so that whatever waits for a sound to end goes on. Null: silence.
    mixer* sound = nullptr;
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
