#pragma once
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace kw {

class spriteRenderer;

// Base of the small self-running sprites (bubbles, dust, explosion fragments) and of the panel
// glyphs: two editor-set image lists, one per graphics style, and the one chosen for this copy.
// The creator chooses the list right after making the copy; the effect's start step runs on its
// first frame, after that call.
class spriteScript : public script {
public:
    int baseSprite = 0;
    spriteList amigaSprites;
    spriteList c64Sprites;
    kw::spriteRenderer* spriteRenderer = nullptr;
    const spriteList* spriteArray = nullptr;  // amigaSprites or c64Sprites
    float animationTime = 0;                  // negative while a start delay runs out

    void setSpriteArray(bool isAmiga);

protected:
    // The first renderer on the object or its children; an effect without one is a template fault.
    void findRenderer();
    // Shows entry `index` of the chosen list; an index outside it is a content fault.
    void showImage(int index);
    int imageCount() const;
    const spriteList& images() const;
};

}  // namespace kw
