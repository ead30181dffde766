/*
 * Plays the game in an SDL window, or reports that the build has none. World, services, scenes,
 * the optional level and the recording are set up in that order, and runSdl then holds control
 * until play ends. Afterwards the final state is dumped and the recording finished.
 */
#include <chrono>
#include <cstdio>
#include <exception>

#include "app/appServices.h"
#include "app/gameScenes.h"
#include "app/runModes.h"
#include "app/sessionRecording.h"
#include "harness/stateDump.h"
#include "platform/core/random.h"
#ifdef KW_HAVE_SDL
#include "platform/backend/sdl/sdlBackend.h"
#endif

namespace kw {

int runWindowed(const commandLine& options) {
#ifdef KW_HAVE_SDL
    sdlConfig config;
    config.fullscreen = options.fullscreen;
    config.verbose = options.verbose;
    config.maxSteps = options.frames.value_or(0);
    // The seed is settled here, not left to the world, so that the recording can name it. The
    // clock count is cut to its low 32 bits.
    const std::uint32_t seed =
        options.seed.value_or(std::uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    world w;
    w.random() = randomGenerator(seed);
    std::unique_ptr<appServices> services;
    try {
        services = std::make_unique<appServices>(w, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestawenna: %s\n", e.what());
        return 2;
    }
    registerGameScenes(w);
    startMainScene(w);
    if (options.level || !options.code.empty()) {
        // A level number takes precedence: with both given, the code is not played.
        std::string problem = options.level ? startLevel(w, options.level) : startCode(w, options.code);
        // startLevel's message already begins with "--level N", so only a share code's problem
        // needs its option named.
        if (!problem.empty() && !options.level) problem = "--code: " + problem;
        if (!problem.empty()) {
            std::fprintf(stderr, "kestawenna: %s\n", problem.c_str());
            return 2;
        }
    }
    sessionRecording recording;
    if (std::string problem = startRecording(recording, options, seed, services->input()); !problem.empty()) {
        std::fprintf(stderr, "kestawenna: %s\n", problem.c_str());
        return 2;
    }
    // Both callbacks refer to the local `services`, which outlives the runSdl call that uses them.
    config.audio = [&services](float* mono, int samples) { services->pullAudio(mono, samples); };
    config.sounding = [&services] { return services->audio().hasVoices(); };
    const int status = runSdl(w, services->input(), config);
    // The state at exit, to hold against a headless replay of the recording.
    if (!options.dumpPath.empty()) {
        if (std::string problem = writeFinalDump(w, services->input().frame(), options.dumpPath);
            !problem.empty()) {
            std::fprintf(stderr, "kestawenna: %s\n", problem.c_str());
            // A failure status from the window loop is kept. Only a run that ended with 0 turns
            // into 2 when the dump fails.
            return status ? status : 2;
        }
    }
    if (std::string problem = finishRecording(recording, options); !problem.empty()) {
        std::fprintf(stderr, "kestawenna: %s\n", problem.c_str());
        return status ? status : 2;
    }
    return status;
#else
    (void)options;
    std::fprintf(stderr, "kestawenna: this build has no window; use --headless\n");
    return 2;
#endif
}

}  // namespace kw
