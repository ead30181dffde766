#pragma once
#include <array>

#include "pieces/mapObject.h"
#include "platform/core/objectTemplate.h"

namespace kw {

// Dirt: cleared by walking into it. In amiga style it joins with dirt beside it.
class dirtScript : public mapObject {
public:
    // Index 2 × (dirt left) + (dirt right) to the frame offset from `dirt`.
    const std::array<int, 4> joinRearrange{0, 1, 3, 2};
    objectTemplate dirtParticles;  // one dust puff; it or a child carries a dirtDustScript

    void modify(int x, int y) override;
    void setBlackAndWhite() override;

    // The dust burst of a dig. `flip` is the direction of the dig; the burst looks the same
    // either way.
    void doParticles(float flip);
};

}  // namespace kw
