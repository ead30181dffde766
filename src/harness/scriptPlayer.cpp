/*
 * Replays parsed script commands into the input system at their frames. attachScript stores the
 * end frame in the config and installs a hook that calls play once per frame; play first lifts
 * what a tap or hint pressed on the call before, then applies the commands of this frame in order.
 * The position in the script, the pending releases and the last pointer position carry over
 * between calls.
 */
#include "harness/scriptPlayer.h"

#include <algorithm>
#include <memory>

#include "platform/backend/headless/headlessRunner.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"

namespace kw {

scriptPlayer::scriptPlayer(std::vector<scriptCommand> commands) : script_(std::move(commands)) {}

long scriptPlayer::endFrame() const {
    long last = 0;
    // A last command at frame 12 gives 13, as frames count from 0; an empty script gives 0.
    for (auto& c : script_) last = std::max(last, c.frame + 1);
    return last;
}

bool scriptPlayer::play(world& w, inputSystem& input, long frame, const std::function<void()>& dump) {
    // Releases go ahead of the new commands, so a tap on frame 10 is lifted on 11 before a second
    // tap on 11 presses again.
    if (releasePending_) {
        input.pointerUp(mousePointerId, pointer_);
        releasePending_ = false;
    }
    if (hintReleasePending_) {
        input.gameButtonUp(gameButton::hint);
        hintReleasePending_ = false;
    }
    // Stops at the first command of another frame, so the script must be in ascending frame order.
    // A quit also drops the commands after it on the same frame.
    while (next_ < script_.size() && script_[next_].frame == frame && !quit_)
        apply(script_[next_++], w, input, dump);
    while (next_ < script_.size() && script_[next_].frame < frame) ++next_;
    return !quit_;
}

void scriptPlayer::apply(const scriptCommand& c, world& w, inputSystem& input,
                         const std::function<void()>& dump) {
    switch (c.op) {
        case scriptOp::key:
            if (c.down)
                input.gameButtonDown(c.button);
            else
                input.gameButtonUp(c.button);
            break;
        case scriptOp::move:
            input.setScriptedMove(c.value);
            break;
        case scriptOp::tap: {
            // The cell centre (COL, −ROW) through the game's camera, as a finger would hit it.
            const camera* cam = mainCamera(w);
            // Without a main camera the tap still happens, at pixel (0, 0).
            const vec2 pixel = cam ? cam->worldToScreen({float(c.col), -float(c.row), 0}) : vec2{};
            pointer_ = pixel;
            input.pointerMove(mousePointerId, pixel);
            input.pointerDown(mousePointerId, pixel);
            releasePending_ = true;
            break;
        }
        case scriptOp::press:
            pointer_ = c.value;
            input.pointerMove(mousePointerId, c.value);
            input.pointerDown(mousePointerId, c.value);
            break;
        case scriptOp::release:
            // A release carries no position of its own, so the pointer lifts where a press or tap
            // last put it.
            input.pointerUp(mousePointerId, pointer_);
            break;
        case scriptOp::hint:
            input.gameButtonDown(gameButton::hint);
            hintReleasePending_ = true;
            break;
        case scriptOp::nav:
            input.navigate(c.nav);
            break;
        case scriptOp::event:
            input.queue(c.event);
            break;
        case scriptOp::dump:
            dump();
            break;
        case scriptOp::quit:
            quit_ = true;
            break;
    }
}

void attachScript(headlessConfig& config, headlessHooks& hooks, std::vector<scriptCommand> commands) {
    // Shared so that the hook keeps the player, and its place in the script, alive after this
    // function returns.
    auto player = std::make_shared<scriptPlayer>(std::move(commands));
    config.scriptEnd = player->endFrame();
    hooks.script = [player](world& w, inputSystem& input, long frame, const std::function<void()>& dump) {
        return player->play(w, input, frame, dump);
    };
}

}  // namespace kw
