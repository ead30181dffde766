#pragma once
#include <chrono>
#include <functional>

namespace kw {

class world;
class inputSystem;

struct sdlConfig {
    bool fullscreen = false;
    // Start-up time and frame counts on stderr.
    bool verbose = false;
    // Ends the run after this many steps (smoke tests); 0 runs until the window closes.
    long maxSteps = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    // Fills one block of mono samples at 48 kHz, on the audio thread: it must guard what it shares
    // with the game (the mixer does).
    std::function<void(float* mono, int samples)> audio;
    // Whether anything may sound (the mixer has a voice); while not, the device is paused and
    // `audio` is not called. None: always.
    std::function<bool()> sounding;
};

// The desktop game loop: a resizable window showing the framebuffer crisply scaled (F11 and
// Alt+Enter toggle fullscreen), keyboard, game controllers with hot-plug, mouse and touch in
// framebuffer pixels, and sound. It accumulates wall time and runs 0–4 fixed steps per displayed
// frame; it draws a frame only when something drawn changed and presents only the parts that
// changed, so its cost does not grow with the window. The framebuffer takes the window's aspect
// whenever the active scene changes; between changes a resized window is letter- or pillar-boxed.
// Returns when the window is closed: 0, or 1 with one line on stderr when no window can be
// opened. With no audio device it says so in one line and runs silent.
int runSdl(world& w, inputSystem& input, const sdlConfig& config);

}  // namespace kw
