#pragma once
#include "effects/spriteScript.h"

namespace kw {

// One puff of the dust that dug dirt throws out. Its list holds five equal runs of images, one
// per level theme; the puff waits out its delay hidden, then sinks and plays its theme's run
// once over animationSeconds.
class dirtDustScript : public spriteScript {
public:
    static constexpr float animationSeconds = 0.5f;

    float yVel = 0;  // world units per frame
    int frameCount = 0;

    // frame: the level theme (0 to 4); delay: a negative start time.
    void setUp(int frame, float delay, bool isAmiga);

    void start() override;
    void update() override;
};

}  // namespace kw
