#include "app/gameScenes.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "characters/playDriver.h"
#include "content/mainScene.h"
#include "frontend/frontendHarness.h"
#include "platform/core/world.h"

namespace kw {

void registerGameScenes(world& w) {
    registerMainScene(w);
    registerThemeScenes(w);
}

void startMainScene(world& w) {
    if (w.scenes().empty())
        w.loadSceneAdditive(mainSceneName);  // at once, so its scripts start with the first step
    else
        w.loadSceneSingle(mainSceneName);
}

std::string startLevel(world& w, int level) {
    if (startLevelFromFrontend(w, level)) return {};
    return "--level " + std::to_string(level) + ": no such level (levels are 1 to 100)";
}

playDriver makePlayDriver(const std::string& moves, std::string& problem) {
    try {
        auto driver = std::make_shared<solutionDriver>(moves);
        return [driver](world& w, inputSystem& input, long) {
            const bool more = driver->step(w, input);
            if (!more && driver->stalled())
                std::fprintf(stderr, "kestawenna: --play stalled after %zu moves: the game stopped taking input\n",
                             driver->played());
            return more;
        };
    } catch (const std::invalid_argument& e) {
        problem = std::string("--play: bad move ") + e.what();
        return {};
    }
}

}  // namespace kw
