#pragma once
#include "platform/core/component.h"

namespace kw {

class inputAction;
class sceneObject;
struct callbackContext;

// The script of the game-complete screen: once the screen has been up for more than 5 seconds of
// game clock, the next press that starts reloads the main scene as the only scene. Earlier presses
// are ignored and not remembered; a press held across the 5 seconds does not count.
class gameComplete : public script {
public:
    static constexpr float waitSeconds = 5.0f;
    static constexpr const char* mainScene = "kestaWennaScene";

    // ---- Editor-set ----
    inputAction* mouseClickAction = nullptr;  // the pointer press (touch or mouse button)
    // Also leaves the screen, so that keyboard and pad players are not stuck on it. It is only
    // listened to: the level controller owns enabling it.
    inputAction* fireAction = nullptr;
    sceneObject* continuePrompt = nullptr;  // shown once a press will leave; may be none

    float timer = 0;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void mouseDown(const callbackContext& context);
};

}  // namespace kw
