#pragma once
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

class button;
class image;
class sceneObject;

// Shows the highlighted frame (and an optional marker) while the control on this object is the
// UI's selected one: on a 144-pixel screen a frame reads better than a tint. The frame keeps the
// look its image is in (menuLook sets it).
class selectionLook : public script {
public:
    image* frame = nullptr;
    const sprite* normalFrame = nullptr;
    const sprite* selectedFrame = nullptr;
    sceneObject* marker = nullptr;

    void update() override;
};

// A button on the object with the 9-slice frame that lights up while selected, as every menu of
// the game draws its buttons; its caption (if any) is the first text label below it.
button& framedButton(sceneObject& o);

}  // namespace kw
