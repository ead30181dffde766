#include "app/gameScenes.h"

#include "content/mainScene.h"
#include "harness/frontendHarness.h"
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

}  // namespace kw
