/*
 * Builds the finale's scene, and registers the builder by name so that the world can run it when
 * the scene is wanted. The `gameComplete` script is added last, as it needs the prompt object and
 * the input actions. Logo and picture are placed in world units but the text in framebuffer
 * pixels, so moving one may mean moving the other.
 */
#include "content/gameCompleteScene.h"

#include "content/frontendScreens.h"
#include "frontend/gameComplete.h"
#include "levelplay/gameServices.h"
#include "levelplay/staticVars.h"
#include "platform/audio/soundLibrary.h"
#include "platform/audio/soundSource.h"
#include "platform/core/world.h"
#include "platform/input/inputSystem.h"
#include "platform/render/camera.h"
#include "platform/render/spriteLibrary.h"
#include "platform/render/spriteRenderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/textLabel.h"
#include "platform/ui/uiRect.h"

namespace kw {

namespace {

// The finale's tune starts with the scene, at the player's music volume.
class playTuneOnStart : public script {
public:
    // The volume is read once, here, before the tune starts. Without a soundSource on the same
    // object nothing happens.
    void start() override {
        if (auto* tune = object().getComponent<soundSource>()) {
            tune->volume = staticVarsOf(engine()).getMusicVolume();
            tune->play();
        }
    }
};

// The night sky at the top of the picture, so the picture's edge does not show.
constexpr colour skyColour{1.0f / 15, 1.0f / 15, 3.0f / 15, 1};

// Framebuffer rows (144 high): logo 1–41, picture 43–123, then the message and the prompt.
constexpr float logoY = 3.1875f;
// The camera shows 2 * 4.5 = 9 units over 144 rows, 16 rows to a unit: -0.6875 is 11 rows below
// the middle row 72, so the centre is at 83.
constexpr float pictureY = -0.6875f;

// Spans the screen less 4 pixels at each side, with y as the centre of its 8 rows: 129 gives 125
// to 133.
textLabel& line(sceneObject& canvasObject, const char* name, const char* text, float y, colour tint) {
    sceneObject& o = canvasObject.createChild(name);
    auto& r = o.addComponent<uiRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.offset = {0, y};
    r.size = {-8, 8};
    auto& label = o.addComponent<textLabel>(text);
    label.alignment = textAlignment::centre;
    label.vertical = verticalAlignment::middle;
    label.tint = tint;
    return label;
}

void buildGameCompleteScene(scene& s) {
    world& w = s.engine();
    sceneObject& cameraObject = s.createObject("Main Camera");
    cameraObject.localPosition = {0, 0, -10};
    auto& cam = cameraObject.addComponent<camera>();
    cam.orthographicSize = 4.5f;
    cam.backgroundColour = skyColour;

    buildWallpaper(s, true, logoY);

    sceneObject& picture = s.createObject("picture");
    picture.localPosition = {0, pictureY, 0};
    picture.addComponent<spriteRenderer>(&sprites().get("gameCompleteScreen"));

    sceneObject& music = s.createObject("tune");
    auto& tune = music.addComponent<soundSource>();
    tune.clip = sounds().get("gameComplete");
    tune.loop = true;
    music.addComponent<playTuneOnStart>();

    sceneObject& words = s.createObject("gameCompleteCanvas");
    words.addComponent<canvas>();
    line(words, "message", "ALL 100 LEVELS COMPLETE!", 129, staticVars::getColour(staticVars::yellow));
    sceneObject& prompt = line(words, "prompt", "TAP TO PLAY ON", 139, white).object();

    auto& finale = s.createObject("gameComplete").addComponent<gameComplete>();
    // Without an input system the two actions stay unset and the scene is still built.
    if (inputSystem* input = w.services.input) {
        finale.mouseClickAction = &input->pointerPress;
        finale.fireAction = &input->fire;
    }
    finale.continuePrompt = &prompt;
    // Hidden at first; the script holds the pointer to it.
    prompt.setActive(false);
}

}  // namespace

void registerGameCompleteScene(world& w) { w.registerScene(gameCompleteSceneName, buildGameCompleteScene); }

}  // namespace kw
