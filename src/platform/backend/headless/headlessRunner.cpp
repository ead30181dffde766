#include "platform/backend/headless/headlessRunner.h"

#include <algorithm>
#include <ostream>

#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/framebuffer.h"
#include "platform/render/rasteriser.h"

namespace kw {

headlessRunner::headlessRunner(world& w, inputSystem& input, headlessConfig config, headlessHooks hooks)
    : world_(w), input_(input), config_(std::move(config)), hooks_(std::move(hooks)),
      audioScratch_(samplesPerFrame, 0.0f) {}

long headlessRunner::lastRequestedFrame() const {
    long last = 0;
    for (auto& c : config_.script) last = std::max(last, c.frame + 1);
    for (auto& s : config_.screenshots) last = std::max(last, s.frame + 1);
    return std::max(last, 1L);
}

int headlessRunner::run() {
    const long scriptEnd = lastRequestedFrame();
    std::size_t next = 0;
    bool driverBusy = static_cast<bool>(hooks_.driver);
    for (frame_ = 0;; ++frame_) {
        if (config_.frames ? frame_ >= *config_.frames : (frame_ >= scriptEnd && !driverBusy)) break;
        if (releasePending_) {
            input_.pointerUp(mousePointerId, pointer_);
            releasePending_ = false;
        }
        if (hintReleasePending_) {
            input_.gameButtonUp(gameButton::hint);
            hintReleasePending_ = false;
        }
        while (next < config_.script.size() && config_.script[next].frame == frame_ && !quit_)
            apply(config_.script[next++]);
        while (next < config_.script.size() && config_.script[next].frame < frame_) ++next;
        if (quit_) break;
        if (hooks_.driver && driverBusy) driverBusy = hooks_.driver(world_, input_, frame_);
        syncCamera();
        input_.flush();
        world_.step();
        if (hooks_.audio) hooks_.audio(audioScratch_.data(), samplesPerFrame);
        if (!takeScreenshots()) return 2;
        if (input_.quitRequested()) break;  // the player answered YES to "QUIT?"
    }
    writeDump();
    return 0;
}

void headlessRunner::apply(const scriptCommand& c) {
    switch (c.op) {
        case scriptOp::key:
            if (c.down)
                input_.gameButtonDown(c.button);
            else
                input_.gameButtonUp(c.button);
            break;
        case scriptOp::move:
            input_.setScriptedMove(c.value);
            break;
        case scriptOp::tap: {
            // The cell centre (COL, −ROW) through the game's camera, as a finger would hit it.
            syncCamera();
            const camera* cam = mainCamera(world_);
            const vec2 pixel = cam ? cam->worldToScreen({float(c.col), -float(c.row), 0}) : vec2{};
            pointer_ = pixel;
            input_.pointerMove(mousePointerId, pixel);
            input_.pointerDown(mousePointerId, pixel);
            releasePending_ = true;
            break;
        }
        case scriptOp::press:
            pointer_ = c.value;
            input_.pointerMove(mousePointerId, c.value);
            input_.pointerDown(mousePointerId, c.value);
            break;
        case scriptOp::release:
            input_.pointerUp(mousePointerId, pointer_);
            break;
        case scriptOp::hint:
            input_.gameButtonDown(gameButton::hint);
            hintReleasePending_ = true;
            break;
        case scriptOp::nav:
            input_.navigate(c.nav);
            break;
        case scriptOp::dump:
            writeDump();
            break;
        case scriptOp::quit:
            quit_ = true;
            break;
    }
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
