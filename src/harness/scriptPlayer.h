#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "harness/harnessScript.h"
#include "platform/core/vec.h"

namespace kw {

class world;
class inputSystem;
struct headlessConfig;
struct headlessHooks;

// Feeds a parsed script to the input system, frame by frame, as `--script` does: each command
// is applied before the step of its frame; a tap releases on the next frame.
class scriptPlayer {
public:
    explicit scriptPlayer(std::vector<scriptCommand> commands);

    // This frame's commands. False at a `quit`: the run ends before this step.
    bool play(world& w, inputSystem& input, long frame, const std::function<void()>& dump);
    // The frames the script needs: one past its last command.
    long endFrame() const;

private:
    void apply(const scriptCommand& c, world& w, inputSystem& input, const std::function<void()>& dump);

    std::vector<scriptCommand> script_;
    std::size_t next_ = 0;
    bool quit_ = false;
    bool releasePending_ = false;
    bool hintReleasePending_ = false;
    vec2 pointer_{};  // where the scripted pointer was last put
};

// Hands the script to a headless run: its hook and the frames it needs.
void attachScript(headlessConfig& config, headlessHooks& hooks, std::vector<scriptCommand> commands);

}  // namespace kw
