/*
 * Steps the world once per frame without a screen, calling the hooks, until a frame limit is
 * reached, the work is done or something ends the run. The order within a frame matters: camera
 * and input are set up before the step that uses them, sound and screenshots are taken after it.
 */
#include "platform/backend/headless/headlessRunner.h"

#include <algorithm>
#include <ostream>

#include "platform/core/world.h"
#include "platform/frame/rasteriser.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/framebuffer.h"

namespace kw {

headlessRunner::headlessRunner(world& w, inputSystem& input, headlessConfig config, headlessHooks hooks)
    : world_(w),
      input_(input),
      config_(std::move(config)),
      hooks_(std::move(hooks)),
      audioScratch_(samplesPerFrame, 0.0f) {}

// A screenshot of frame 9 is taken after the tenth step, so it needs 10 frames; the result is at
// least 1.
long headlessRunner::lastRequestedFrame() const {
    long last = config_.scriptEnd;
    for (auto& s : config_.screenshots) last = std::max(last, s.frame + 1);
    return std::max(last, 1L);
}

int headlessRunner::run() {
    const long scriptEnd = lastRequestedFrame();
    bool driverBusy = static_cast<bool>(hooks_.driver);
    for (frame_ = 0;; ++frame_) {
        // A given frame count replaces the other condition; without one the run goes on past the
        // last requested frame while the driver is busy.
        if (config_.frames ? frame_ >= *config_.frames : (frame_ >= scriptEnd && !driverBusy)) break;
        syncCamera();
        if (hooks_.script && !hooks_.script(world_, input_, frame_, [this] { writeDump(); })) break;
        if (hooks_.driver && driverBusy) driverBusy = hooks_.driver(world_, input_, frame_);
        input_.flush();
        world_.step();
        if (hooks_.audio) hooks_.audio(audioScratch_.data(), samplesPerFrame);
        // A failed screenshot ends the run at once, without the closing dump.
        if (!takeScreenshots()) return 2;
        if (input_.quitRequested()) break;  // the player answered YES to "QUIT?"
    }
    writeDump();
    return 0;
}

void headlessRunner::syncCamera() {
    // The camera takes the picture's aspect, as on a screen: never narrower than a level.
    const float width = static_cast<float>(framebuffer::widthForAspect(config_.aspect));
    if (camera* cam = mainCamera(world_)) cam->aspect = width / framebuffer::standardHeight;
}

void headlessRunner::writeDump() {
    if (!config_.dump || !hooks_.dumpState) return;
    *config_.dump << hooks_.dumpState(world_, frame_) << '\n';
    config_.dump->flush();
}

bool headlessRunner::takeScreenshots() {
    framebuffer fb;
    for (const auto& shot : config_.screenshots) {
        if (shot.frame != frame_) continue;
        // Rendered at the first shot due, so frames without one cost no drawing and several shots
        // of one frame share a picture.
        if (fb.width == 0) {
            syncCamera();
            fb = framebuffer::forAspect(config_.aspect);
            renderWorld(world_, fb);
        }
        if (const std::string why = writePng(fb, shot.path); !why.empty()) {
            problem_ = "cannot write screenshot " + shot.path + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace kw
