/*
 * Registers the game's scenes, loads the main one, and turns a level number or a share code into a
 * running level. Problems come back as text for the caller to report, and an empty string means
 * the level was started.
 */
#include "app/gameScenes.h"

#include "content/mainScene.h"
#include "frontend/frontend.h"
#include "harness/frontendHarness.h"
#include "levelplay/customLevel.h"
#include "model/shareCode.h"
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

std::string startCode(world& w, const std::string& code) {
    std::string why;
    // On a bad code, level is empty and `why` holds the reason, which is returned before the world
    // is touched.
    const auto level = levels::decodeShareCode(code, why);
    if (!level) return why;
    frontend* f = findFrontend(w);
    if (!f) return "the game has no front end to start the level from";
    // The level must be set first: startCustomLevel takes no argument.
    setCustomLevel(w, level->layout, level->theme, level->par, "myLevels");
    customLevelOf(w).offerToKeep = true;  // it is not among the player's own yet
    f->startCustomLevel();
    return {};
}

}  // namespace kw
