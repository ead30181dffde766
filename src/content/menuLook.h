#pragma once
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

class game;
class sceneObject;

// The sprite a menu shows in a look: in the 8-bit look the art's 8-bit twin NAMEC64 where there
// is one, in the 16-bit look the sprite without the suffix. Anything else stays as it is.
const sprite* spriteInLook(const sprite* s, bool eightBit);

// Puts an object and everything below it, hidden objects included, into a look.
void followLook(sceneObject& o, bool eightBit);

// Keeps the menus below its object in the look the player chose, as the play field is: each
// frame every image and raw image shows its sprite for that look and every text label takes the
// look's font. Screens made later (level select) follow on their first frame.
class menuLook : public script {
public:
    const game* pGame = nullptr;

    void update() override;
};

}  // namespace kw
