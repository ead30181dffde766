#pragma once
#include "effects/spriteScript.h"

namespace kw {

// An air bubble rising from the active character in water levels. It speeds up every frame,
// shows its second image for its last few frames and is gone once it is fast enough.
class bubbleScript : public spriteScript {
public:
    float yVel = 0;  // world units per frame

    void start() override;
    void update() override;
};

}  // namespace kw
