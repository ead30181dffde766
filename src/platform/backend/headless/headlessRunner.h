#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/harnessScript.h"
#include "platform/core/vec.h"

namespace kw {

class world;
class inputSystem;

struct headlessScreenshot {
    long frame = 0;
    std::string path;
};

struct headlessConfig {
    std::optional<long> frames;  // none: until the script, the screenshots and the driver are done
    float aspect = 2.0f;
    std::vector<scriptCommand> script;
    std::vector<headlessScreenshot> screenshots;
    std::ostream* dump = nullptr;  // none: dumps are dropped
};

// What the game adds to a headless run.
struct headlessHooks {
    // One JSON object for the dump, without the line end. `frame` is the number of steps taken.
    std::function<std::string(const world&, long frame)> dumpState;
    // Called before each step after the script's commands; returns false once it has nothing
    // more to do (ends a run that has no --frames). None: no driver.
    std::function<bool(world&, inputSystem&, long frame)> driver;
    // Pulls one frame of sound (800 samples at 48 kHz) so clips play for their own length.
    std::function<void(float* mono, int samples)> audio;
};

// The fixed-step loop of `--headless`: one world step per simulated frame, script commands
// applied before the step of their frame, screenshots rasterised after the step of theirs.
class headlessRunner {
public:
    headlessRunner(world& w, inputSystem& input, headlessConfig config, headlessHooks hooks);

    // Runs to the end. Returns 0, or 2 with `problem()` set (a screenshot that cannot be written).
    int run();
    const std::string& problem() const { return problem_; }
    long framesRun() const { return frame_; }

    static constexpr int samplesPerFrame = 800;

private:
    void apply(const scriptCommand& c);
    void syncCamera();
    void writeDump();
    bool takeScreenshots();
    long lastRequestedFrame() const;

    world& world_;
    inputSystem& input_;
    headlessConfig config_;
    headlessHooks hooks_;
    std::vector<float> audioScratch_;
    long frame_ = 0;
    bool quit_ = false;
    bool releasePending_ = false;
    bool hintReleasePending_ = false;
    vec2 pointer_{};  // where the scripted pointer was last put
    std::string problem_;
};

}  // namespace kw
