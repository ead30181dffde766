/*
 * Plays the game without a window, from a script, a list of moves or neither, and can write a
 * state dump, screenshots and a recording. The script is read and the dump file opened before the
 * world exists, so a bad path ends the run early. Then come services, scenes, the level and the
 * recording, and the runner takes over with the finished config and hooks. Each problem caught
 * here becomes one line on stderr and status 2.
 */
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/appServices.h"
#include "app/gameScenes.h"
#include "app/runModes.h"
#include "app/sessionRecording.h"
#include "harness/playDriver.h"
#include "harness/scriptFile.h"
#include "harness/scriptPlayer.h"
#include "harness/stateDump.h"
#include "platform/backend/headless/headlessRunner.h"
#include "platform/core/random.h"

namespace kw {
namespace {

int fail(const std::string& problem) {
    std::fprintf(stderr, "kestawenna: %s\n", problem.c_str());
    return 2;
}

}  // namespace

int runHeadless(const commandLine& options) {
    headlessConfig config;
    config.frames = options.frames;
    config.aspect = options.aspect;
    for (const auto& s : options.screenshots) config.screenshots.push_back({s.frame, s.path});

    std::vector<scriptCommand> script;
    if (!options.scriptPath.empty()) {
        try {
            script = readHarnessScript(options.scriptPath);
        } catch (const scriptError& e) {
            return fail(e.what());
        }
    }

    // Declared at function level because config.dump may point to it until the last flush.
    std::ofstream dumpFile;
    if (options.dumpPath == "-") {
        config.dump = &std::cout;
    } else if (!options.dumpPath.empty()) {
        dumpFile.open(options.dumpPath, std::ios::binary | std::ios::trunc);
        if (!dumpFile) return fail("cannot write dump file " + options.dumpPath);
        config.dump = &dumpFile;
    }

    world w;
    // Without a seed the world keeps the generator it was built with. The recording is given the
    // same optional seed, so its replay command then has no --seed either.
    if (options.seed) w.random() = randomGenerator(*options.seed);
    std::unique_ptr<appServices> services;
    try {
        services = std::make_unique<appServices>(w, options);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    registerGameScenes(w);
    startMainScene(w);
    if (options.level) {
        if (std::string problem = startLevel(w, options.level); !problem.empty()) return fail(problem);
    }
    if (!options.code.empty())
        if (std::string problem = startCode(w, options.code); !problem.empty())
            return fail("--code: " + problem);

    sessionRecording recording;
    if (std::string problem = startRecording(recording, options, options.seed, services->input());
        !problem.empty())
        return fail(problem);

    headlessHooks hooks;
    hooks.dumpState = dumpState;
    if (!script.empty()) attachScript(config, hooks, std::move(script));
    // Captures `services` by reference, which holds because `services` is declared before the
    // runner and so is destroyed after it.
    hooks.audio = [&](float* mono, int samples) { services->pullAudio(mono, samples); };
    if (!options.playMoves.empty()) {
        std::string problem;
        hooks.driver = makePlayDriver(options.playMoves, problem);
        if (!problem.empty()) return fail(problem);
    }

    // The config is moved into the runner on the next line, so the stream pointer is copied out
    // first for the flush at the end.
    std::ostream* const dumpOut = config.dump;
    headlessRunner runner(w, services->input(), std::move(config), std::move(hooks));
    const int status = runner.run();
    if (status != 0) return fail(runner.problem());
    if (std::string problem = finishRecording(recording, options); !problem.empty()) return fail(problem);
    // Output may still sit in the stream's buffer, so a write error such as a full disk may show
    // only at this flush.
    if (dumpOut && !dumpOut->flush())
        return fail("cannot write dump " +
                    (options.dumpPath == "-" ? std::string("to stdout") : options.dumpPath));
    return 0;
}

}  // namespace kw
