#include <array>

#include "content/gameCompleteScene.h"
#include "content/mainScene.h"
#include "platform/audio/soundLibrary.h"
#include "platform/audio/soundSource.h"
#include "platform/core/world.h"

namespace kw {

namespace {

constexpr std::array<const char*, 5> themeNames = {"caves", "space", "egypt", "water", "spooky"};

// The level controller finds the theme's music by the object name "tune" and starts it itself.
void buildThemeScene(scene& s, const char* theme) {
    auto& tune = s.createObject("tune").addComponent<soundSource>();
    tune.clip = sounds().get(theme);
    tune.loop = true;
}

}  // namespace

void registerThemeScenes(world& w) {
    for (const char* theme : themeNames)
        w.registerScene(theme, [theme](scene& s) { buildThemeScene(s, theme); });
    registerGameCompleteScene(w);
}

}  // namespace kw
