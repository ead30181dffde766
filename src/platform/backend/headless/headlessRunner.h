#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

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
    long scriptEnd = 0;  // the frames the script hook needs: a run without --frames lasts at least this long
    std::vector<headlessScreenshot> screenshots;
    std::ostream* dump = nullptr;  // none: dumps are dropped
};

// What the game adds to a headless run.
struct headlessHooks {
    // One JSON object for the dump, without the line end. `frame` is the number of steps taken.
    std::function<std::string(const world&, long frame)> dumpState;
    // Called first before each step, with the main camera already at the picture's aspect; feeds
    // that frame's scripted input and may call `dump` to write a dump line at once. Returns
    // false to end the run before this step. None: no script.
    std::function<bool(world&, inputSystem&, long frame, const std::function<void()>& dump)> script;
    // Called before each step after the script's commands; returns false once it has nothing
    // more to do (ends a run that has no --frames). None: no driver.
    std::function<bool(world&, inputSystem&, long frame)> driver;
    // Pulls one frame of sound (800 samples at 48 kHz) so clips play for their own length.
    std::function<void(float* mono, int samples)> audio;
};

// The fixed-step loop of `--headless`: one world step per simulated frame, the script hook
// called before the step of each frame, screenshots rasterised after the step of theirs.
class headlessRunner {
public:
    headlessRunner(world& w, inputSystem& input, headlessConfig config, headlessHooks hooks);

    // Runs to the end. Returns 0, or 2 with `problem()` set (a screenshot that cannot be written).
    int run();
    const std::string& problem() const { return problem_; }
    long framesRun() const { return frame_; }

    static constexpr int samplesPerFrame = 800;

private:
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
    std::string problem_;
};

}  // namespace kw
