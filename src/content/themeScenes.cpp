#include <array>

#include "content/mainScene.h"
#include "platform/audio/soundLibrary.h"
#include "platform/audio/soundSource.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace kw {

namespace {

constexpr std::array<const char*, 5> themeNames = {"caves", "space", "egypt", "water", "spooky"};

// The level controller finds the theme's music by the object name "tune" and starts it itself.
void buildThemeScene(scene& s, const char* theme) {
    auto& tune = s.createObject("tune").addComponent<soundSource>();
    tune.clip = sounds().get(theme);
    tune.loop = true;
}

// Starts a sound source on the same object when the scene comes up.
class playOnStart : public script {
public:
    void start() override {
        if (auto* source = object().getComponent<soundSource>()) source->play();
    }
};

// A stand-in until the game-complete screen exists: its camera and its tune.
void buildGameCompleteScene(scene& s) {
    sceneObject& cameraObject = s.createObject("Main Camera");
    cameraObject.localPosition = {0, 0, -10};
    cameraObject.addComponent<camera>().orthographicSize = 4.5f;
    sceneObject& music = s.createObject("tune");
    auto& tune = music.addComponent<soundSource>();
    tune.clip = sounds().get("gameComplete");
    tune.loop = true;
    music.addComponent<playOnStart>();
}

}  // namespace

void registerThemeScenes(world& w) {
    for (const char* theme : themeNames) w.registerScene(theme, [theme](scene& s) { buildThemeScene(s, theme); });
    w.registerScene("gameComplete", buildGameCompleteScene);
}

}  // namespace kw
