#pragma once
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

class playField;
class sceneObject;
class spriteRenderer;

// The wipe that closes a won level: the theme's mask sprite grows from a small size until the
// level controller hands back to the front end. It only reads the play field.
class wipeScript : public script {
public:
    sceneObject* gameScript = nullptr;  // the object under which the play field is found
    playField* pField = nullptr;
    bool wiping = false;
    float wipeSize = 0;
    spriteRenderer* wipeSprite = nullptr;  // its object is inactive except during a wipe
    spriteList wipeMasks;                  // one per level theme, by levelStyle

    void start() override;
    void update() override;

    // The frame the last enemy is gone: shows the theme's mask at scale 0.1 and starts growing it.
    void startWipeOff();
    // Play is back at the front end: stops and hides the wipe.
    void endWipe();
};

}  // namespace kw
