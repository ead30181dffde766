#pragma once
#include "levelplay/game.h"
#include "platform/core/component.h"
#include "platform/core/vec.h"

namespace kw {

class spriteRenderer;

// Base of every piece of the play field and of the two characters: cell code, sprite, animation
// state, the per-frame fade-in colouring and the fall under gravity.
class mapObject : public script {
public:
    enum class animationTypes {
        idle = 0, sliding, climbing_ladder, dying, falling, pushing, kicking, exitingLadder, enteringLadder, pause
    };

    static constexpr float gravity = -25.0f;

    int usedTile = 0;
    game* pGame = nullptr;
    vec3 animationStartPos{};
    vec3 animationEndPos{};
    float animationDelay = 0;
    float animationTime = 0;
    vec3 velocity{};
    game::tileTypes tileType = game::tileTypes::blank;
    kw::spriteRenderer* spriteRenderer = nullptr;  // editor-set on the template
    animationTypes currentAnimation = animationTypes::idle;

    // The virtual operations, in slot order.
    virtual bool doesFall() { return false; }
    virtual void animateObject();
    virtual void animateFall();
    virtual int getTileX();
    virtual int getTileY();
    virtual void rewind(const rewindData& ro);
    virtual void modify(int x, int y);
    virtual bool needsBackdrop() { return true; }
    virtual void setBlackAndWhite() {}

    void endAnimation();
    void startFallAnimation(float rowToFallTo, float delay);

    void update() override;  // colouring, then animateObject()
};

}  // namespace kw
