#pragma once
#include "pieces/mapObject.h"
#include "platform/core/objectTemplate.h"

namespace kw {

// Base of the two enemies. An enemy idles in step with the game clock; kicked, it waits,
// hops aside, bursts into fragments and is hidden, which lowers the controller's enemy count.
// It keeps its cell until the kicking character's push hands the cell to the shared backdrop.
class enemyScript : public mapObject {
public:
    static constexpr float animIdleTime = 1.0f;  // one idle cycle, seconds
    static constexpr float kickStartYVelocity = 3.125f;
    static constexpr float kickSpeed = 1.0f;
    static constexpr int burstFragments = 8;

    objectTemplate explosion;  // one burst fragment: carries an explosionScript
    float dieDelay = 0;

    void animateObject() override;
    // A burst enemy comes back, and with it its count.
    void rewind(const rewindData& ro) override;

    // kickDirection: −1 kicks it to the left, +1 to the right.
    void kill(float kickDirection);

private:
    void idleStep();
    void dyingStep();
    void burst();
};

}  // namespace kw
