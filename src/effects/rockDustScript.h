#pragma once
#include "effects/spriteScript.h"

namespace kw {

// The dust a rock puffs out where it lands: plays its list once over animationSeconds, in place.
class rockDustScript : public spriteScript {
public:
    static constexpr float animationSeconds = 0.3f;

    void start() override;
    void update() override;
};

}  // namespace kw
