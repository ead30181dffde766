#pragma once
#include "platform/core/vec.h"
#include "playfield/fieldPiece.h"
#include "playfield/playField.h"

namespace kw {

class spriteRenderer;

// Base of every piece of the play field and of the two characters: cell code, sprite, animation
// state, the per-frame fade-in colouring and the fall under gravity.
class mapObject : public fieldPiece {
public:
    static constexpr float gravity = -25.0f;

    int usedTile = 0;
    playField* pField = nullptr;  // bound by the finishing pass (modify)
    vec3 animationStartPos{};
    vec3 animationEndPos{};
    float animationDelay = 0;
    float animationTime = 0;
    vec3 velocity{};
    kw::spriteRenderer* spriteRenderer = nullptr;  // editor-set on the template

    virtual void animateObject();
    virtual void animateFall();
    int getTileX() override;
    int getTileY() override;
    void rewind(const rewindData& ro) override;
    void modify(int x, int y) override;
    virtual bool needsBackdrop() { return true; }
    virtual void setBlackAndWhite() {}

    void endAnimation();
    void startFallAnimation(float rowToFallTo, float delay) override;

    void update() override;  // colouring, then animateObject()
};

}  // namespace kw
