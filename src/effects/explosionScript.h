#pragma once
#include "effects/spriteScript.h"

namespace kw {

// One fragment of a bursting enemy: hidden until its start delay has run out, then it rises
// faster every frame and plays its list once over animationSeconds.
class explosionScript : public spriteScript {
public:
    static constexpr float animationSeconds = 0.4f;

    float yVel = 0;  // world units per frame, negative: upwards
    // Drawn at a fraction of its brightness, for players who asked for less flashing.
    bool dimmed = false;
    static constexpr float dimmedBrightness = 0.5f;

    // A negative time delays the start.
    void setDelay(float time) { animationTime = time; }

    void start() override;
    void update() override;
};

}  // namespace kw
