#pragma once
#include <vector>

#include "platform/core/colour.h"
#include "platform/core/component.h"
#include "platform/core/vec.h"
#include "platform/render/sprite.h"

namespace kw {

// One live particle, simulated in world space.
struct particle {
    vec3 position{};
    vec2 velocity{};
    float age = 0;
    float lifetime = 1;
    float rotation = 0;  // degrees
    float spin = 0;      // degrees per second
    const sprite* image = nullptr;
    colour tint = white;  // the emitter's start colour when it was emitted
};

// Emits sprite particles from its object's world position: a burst when it starts and/or a
// steady rate for `duration` seconds. Directions are relative to the object's world rotation
// (0 degrees is +x), so a rotated emitter sprays the other way. Time runs with the frame time
// step; random choices come from the global kw::random generator, so runs are deterministic.
// The particles are drawn as sprites in world space with this emitter's sorting order.
class particleEmitter : public script {
public:
    const sprite* image = nullptr;
    spriteList images;           // if not empty, each particle picks one at random instead
    colour startColour = white;  // tint of every new particle
    int burstCount = 0;          // particles emitted at once when emission starts
    float rate = 0;              // particles per second while emitting
    float duration = 0;          // seconds of rate emission (0: burst only)
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;  // world units per second
    float direction = 90;              // degrees, in the object's frame
    float spread = 360;                // full width of the cone of directions, degrees
    float gravity = 0;                 // world units per second squared, pulls towards -y
    float drag = 0;                    // fraction of the velocity lost per second
    float startSize = 1, endSize = 1;  // scale over a particle's life
    float spinMin = 0, spinMax = 0;    // degrees per second
    bool fadeOut = true;               // alpha falls to 0 over a particle's life
    int sortingOrder = 0;
    bool playOnStart = true;
    // The object destroys itself once it has played, emission has ended and every particle has gone.
    bool destroyWhenDone = false;

    void play();           // (re)starts emission: a new burst, the rate timer from zero
    void emit(int count);  // adds particles at once
    void stopEmitting();   // live particles run out
    bool isEmitting() const { return emitting_; }
    bool isDone() const { return !emitting_ && particles_.empty(); }
    const std::vector<particle>& particles() const { return particles_; }

    // Colour of a particle now: its start colour, faded by its age when fadeOut is set.
    colour colourOf(const particle& p) const;
    float sizeOf(const particle& p) const;

    void start() override;
    void update() override;

private:
    void spawnOne();

    std::vector<particle> particles_;
    bool emitting_ = false;
    bool played_ = false;
    float emitTime_ = 0;
    float emitCarry_ = 0;
};

}  // namespace kw
