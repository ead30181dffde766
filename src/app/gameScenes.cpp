#include "app/gameScenes.h"

#include "content/demoScene.h"
#include "platform/core/world.h"

namespace kw {

// Until the real main scene exists the demo scene stands in for it.
void registerGameScenes(world& w) { registerDemoScene(w); }

void startMainScene(world& w) {
    if (w.scenes().empty())
        w.loadSceneAdditive(demoSceneName);  // at once, so its scripts start with the first step
    else
        w.loadSceneSingle(demoSceneName);
}

std::string startLevel(world&, int) { return "--level is not available yet: the game has no levels to start"; }

playDriver makePlayDriver(const std::string&, std::string& problem) {
    problem = "--play is not available yet: the game has no levels to play";
    return {};
}

}  // namespace kw
