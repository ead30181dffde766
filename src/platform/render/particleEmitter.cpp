/*
 * Simulates sprite particles on the CPU, leaving the drawing to whoever reads the particle list.
 * Starting emission resets the timers and emits a burst; each update then ages, removes and moves
 * the live particles before it adds new ones at the steady rate. Newcomers therefore stay at the
 * emitter, with age 0, until the next update.
 */
#include "platform/render/particleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"

namespace kw {

void particleEmitter::start() {
    if (playOnStart) play();
}

void particleEmitter::play() {
    played_ = true;
    // With no rate or no duration only the burst below is emitted, and emission counts as ended at
    // once.
    emitting_ = rate > 0 && duration > 0;
    emitTime_ = 0;
    emitCarry_ = 0;
    emit(burstCount);
}

void particleEmitter::stopEmitting() { emitting_ = false; }

void particleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i) spawnOne();
}

void particleEmitter::spawnOne() {
    const transform2d t = object().worldTransform();
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    // The angle of the object's x axis in the world, in radians; the configured angles are
    // degrees.
    const float facing = std::atan2(t.b, t.a);
    const float angle =
        facing + (direction + engine().random().range(-spread * 0.5f, spread * 0.5f)) * toRadians;
    const float speed = engine().random().range(speedMin, speedMax);
    particle p;
    p.position = {t.tx, t.ty, t.tz};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The lower bound keeps the divisions by lifetime in colourOf and sizeOf away from zero.
    p.lifetime = std::max(engine().random().range(lifetimeMin, lifetimeMax), 1e-3f);
    p.tint = startColour;
    p.spin = engine().random().range(spinMin, spinMax);
    p.image = images.empty() ? image : images[engine().random().range(0, static_cast<int>(images.size()))];
    particles_.push_back(p);
}

void particleEmitter::update() {
    const float dt = engine().time().deltaTime();
    for (particle& p : particles_) p.age += dt;
    std::erase_if(particles_, [](const particle& p) { return p.age >= p.lifetime; });
    // Clamped at 0, so a strong drag or a long frame stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.velocity = p.velocity * keep;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += p.spin * dt;
    }
    if (emitting_) {
        // Only the part of the frame within the duration earns particles.
        const float step = std::min(dt, duration - emitTime_);
        emitTime_ += dt;
        // Fractions carry over: at rate 10 and a step of 0.25 the carry is 2.5, so 2 are emitted
        // and 0.5 waits.
        emitCarry_ += rate * std::max(step, 0.0f);
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        emit(n);
        if (emitTime_ >= duration) emitting_ = false;
    }
    if (destroyWhenDone && played_ && isDone()) object().destroy();
}

colour particleEmitter::colourOf(const particle& p) const {
    colour c = p.tint;
    if (fadeOut) c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

float particleEmitter::sizeOf(const particle& p) const {
    const float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * u;
}

}  // namespace kw
