#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/appServices.h"
#include "app/gameScenes.h"
#include "app/runModes.h"
#include "app/stateDump.h"
#include "platform/backend/headless/headlessRunner.h"
#include "platform/core/random.h"

namespace kw {
namespace {

int fail(const std::string& problem) {
    std::fprintf(stderr, "kestawenna: %s\n", problem.c_str());
    return 2;
}

bool readScript(const std::string& path, std::string& text) {
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
        return !std::cin.bad();
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;  // a folder reads as an exception
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

}  // namespace

int runHeadless(const commandLine& options) {
    headlessConfig config;
    config.frames = options.frames;
    config.aspect = options.aspect;
    for (const auto& s : options.screenshots) config.screenshots.push_back({s.frame, s.path});

    if (!options.scriptPath.empty()) {
        std::string text;
        if (!readScript(options.scriptPath, text)) return fail("cannot read script " + options.scriptPath);
        try {
            config.script = parseHarnessScript(text, options.scriptPath == "-" ? "stdin" : options.scriptPath);
        } catch (const scriptError& e) {
            return fail(e.what());
        }
    }

    std::ofstream dumpFile;
    if (options.dumpPath == "-") {
        config.dump = &std::cout;
    } else if (!options.dumpPath.empty()) {
        dumpFile.open(options.dumpPath, std::ios::binary | std::ios::trunc);
        if (!dumpFile) return fail("cannot write dump file " + options.dumpPath);
        config.dump = &dumpFile;
    }

    world w;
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

    headlessHooks hooks;
    hooks.dumpState = dumpState;
    hooks.audio = [&](float* mono, int samples) { services->pullAudio(mono, samples); };
    if (!options.playMoves.empty()) {
        std::string problem;
        hooks.driver = makePlayDriver(options.playMoves, problem);
        if (!problem.empty()) return fail(problem);
    }

    std::ostream* const dumpOut = config.dump;
    headlessRunner runner(w, services->input(), std::move(config), std::move(hooks));
    const int status = runner.run();
    if (status != 0) return fail(runner.problem());
    if (dumpOut && !dumpOut->flush())
        return fail("cannot write dump " + (options.dumpPath == "-" ? std::string("to stdout") : options.dumpPath));
    return 0;
}

}  // namespace kw
