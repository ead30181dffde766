// What a running level costs on one core: one frame step of the whole game (input, every script,
// gravity, rewind recording, sound bookkeeping) without rasterising, rasterising the 288 × 144
// picture every frame (levelFrame), or only when something changed as the window and the page
// do (levelFrameTracked), for the busiest shipped level in both looks, standing still and being
// played.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/appServices.h"
#include "app/gameScenes.h"
#include "content/levelOverlays.h"
#include "harness/levelDump.h"
#include "levelplay/game.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/frame/frameRenderer.h"
#include "platform/frame/rasteriser.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/framebuffer.h"
#include "platform/storage/resources.h"

namespace kw {
namespace {

// The shipped level with the most pieces other than walls and blanks: the most scripts running
// and sprites drawn. With `tutorial`, the busiest of those that open with a tutorial panel.
int busiestLevel(bool tutorial) {
    const resources files;
    const auto bytes = files.load(tutorialsPath);
    const std::map<int, std::string> tutorials =
        bytes ? parseTutorials({reinterpret_cast<const char*>(bytes->data()), bytes->size()})
              : std::map<int, std::string>{};
    int best = 1, bestCount = -1;
    for (int n = 1; n <= 100; ++n) {
        if (tutorial && !tutorials.contains(n)) continue;
        char path[32];
        std::snprintf(path, sizeof path, "Levels/lv_%03d", n);
        const auto bytes = files.load(path);
        if (!bytes) continue;
        int count = 0;
        for (std::size_t i = 0; i < bytes->size() && i < 88; ++i) {
            const unsigned char code = (*bytes)[i];
            count += code != 0 && code != 5 && code < 9;
        }
        if (count > bestCount) {
            best = n;
            bestCount = count;
        }
    }
    return best;
}

// One game, as `--headless --set gfx_style=LOOK --level N` runs it, at the 2:1 aspect.
class levelRun {
public:
    levelRun(int level, int look) : level_(level), fb_(framebuffer::forAspect(2.0f)) {
        commandLine options;
        options.mode = runMode::headless;
        options.settings.push_back({"gfx_style", look});
        services_ = std::make_unique<appServices>(w_, options);
        registerGameScenes(w_);
        startMainScene(w_);
    }

    // Starts the level again and steps until its characters can take input; a tutorial panel is
    // closed as a player would close it, unless it is to stay up.
    void restart(bool keepTutorial) {
        if (std::string problem = startLevel(w_, level_); !problem.empty()) throw std::runtime_error(problem);
        // The tutorial opens once the entrance is over, so the level must stay ready a while.
        for (int i = 0, ready = 0; i < 900; ++i) {
            const game* g = findGame(w_);
            const bool tutorial = g && g->tutorialPanel && g->tutorialPanel->activeInHierarchy();
            if (tutorial && !keepTutorial && i % 10 == 0) services_->input().navigate(uiCommand::submit);
            step(false, none);
            const bool settled =
                g && g->gameState == game::gameStates::running && !g->field().animationsBlockPlayer();
            ready = settled && tutorial == keepTutorial ? ready + 1 : 0;
            if (ready >= 120) return;
        }
        throw std::runtime_error("level " + std::to_string(level_) + " did not become playable");
    }

    // One frame. While playing, the move action walks the active character right, left, up and
    // down in turn, half a second each with a rest between, so steps, pushes, digs, falls and
    // rewind records all happen; a level that ends is started again.
    // How a frame is drawn: not at all, in full (headless screenshots), or as the window and the
    // page draw it (only when something changed).
    enum drawing { none, full, tracked };

    void step(bool play, drawing draw) {
        if (play) {
            static constexpr vec2 moves[] = {{1, 0}, {0, 0}, {-1, 0}, {0, 0},
                                             {0, 1}, {0, 0}, {0, -1}, {0, 0}};
            services_->input().setScriptedMove(moves[(frame_ / 30) % 8]);
        }
        ++frame_;
        if (camera* cam = mainCamera(w_)) cam->aspect = 2.0f;
        services_->input().flush();
        w_.step();
        if (draw == full) renderWorld(w_, fb_);
        if (draw == tracked) frames_.render(w_, fb_);
    }

    bool levelRunning() const {
        const game* g = findGame(w_);
        return g && g->gameState != game::gameStates::inactive;
    }

    const framebuffer& picture() const { return fb_; }

private:
    world w_;
    std::unique_ptr<appServices> services_;
    int level_;
    long frame_ = 0;
    framebuffer fb_;
    frameRenderer frames_;
};

// What the frames show: the level standing still, being played, or with its tutorial panel up.
enum scene { idle = 0, playing = 1, tutorial = 2 };

void runFrames(benchmark::State& state, levelRun::drawing draw) {
    const int look = int(state.range(0));
    const auto shown = scene(state.range(1));
    const int level = busiestLevel(shown == tutorial);
    std::unique_ptr<levelRun> run;
    try {
        run = std::make_unique<levelRun>(level, look);
        run->restart(shown == tutorial);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        run->step(shown == playing, draw);
        if (!run->levelRunning()) {
            state.PauseTiming();
            run->restart(shown == tutorial);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(run->picture().pixels.data());
    }
    static const char* names[] = {" idle", " playing", " tutorial panel up"};
    state.SetItemsProcessed(state.iterations());  // frames per second in the report
    state.SetLabel("level " + std::to_string(level) + (look ? " amiga" : " c64") + names[shown]);
}

void levelFrame(benchmark::State& state) { runFrames(state, levelRun::full); }
void levelFrameTracked(benchmark::State& state) { runFrames(state, levelRun::tracked); }
void levelSimulation(benchmark::State& state) { runFrames(state, levelRun::none); }

// Args: look (0 c64, 1 amiga), scene (0 idle, 1 playing, 2 tutorial panel up).
BENCHMARK(levelFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(levelFrameTracked)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(levelSimulation)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kw
