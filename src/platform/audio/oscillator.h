#pragma once
#include <cmath>
#include <cstdint>

namespace kw::osc {

// The waves shared by the effect synthesiser and the music voices.
enum class waveform { square, pulse, triangle, saw, noise };

// Band-limited step correction (polyBLEP): removes most of the aliasing of the hard edges of
// square, pulse and saw waves at the cost of a few multiplies.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float saw(float phase, float dt) { return 2.0f * phase - 1.0f - polyBlep(phase, dt); }

// A pulse with its mean removed and scaled so that its peak is 1: a narrow pulse would
// otherwise sit off-centre and thump when notes start and stop.
inline float pulse(float phase, float dt, float duty) {
    float raw = phase < duty ? 1.0f : -1.0f;
    raw += polyBlep(phase, dt);
    float shifted = phase - duty;
    if (shifted < 0.0f) shifted += 1.0f;
    raw -= polyBlep(shifted, dt);
    float wide = duty > 0.5f ? duty : 1.0f - duty;
    return (raw - (2.0f * duty - 1.0f)) / (2.0f * wide);
}

inline float triangle(float phase) { return 4.0f * std::fabs(phase - 0.5f) - 1.0f; }

// The 15-bit shift register of the old sound chips: noise with a pitch, clocked at `rate`.
struct noiseSource {
    std::uint32_t shift = 0x4001;
    float clock = 0.0f;
    float value = 1.0f;

    float next(float ratePerSample) {
        clock += ratePerSample;
        while (clock >= 1.0f) {
            clock -= 1.0f;
            std::uint32_t bit = (shift ^ (shift >> 1)) & 1u;
            shift = (shift >> 1) | (bit << 14);
            value = (shift & 1u) ? 1.0f : -1.0f;
        }
        return value;
    }
};

// Two-pole state-variable low-pass (topology-preserving transform): stable while its cutoff
// sweeps, which the effects do all the time.
struct lowPass {
    float g = 1.0f, k = 1.4142f, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;

    void set(float cutoffHz, float resonance, float sampleRate) {
        float fc = std::fmin(cutoffHz, sampleRate * 0.45f);
        g = std::tan(3.14159265f * fc / sampleRate);
        k = 2.0f - 2.0f * std::fmin(std::fmax(resonance, 0.0f), 0.95f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float process(float x) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        return v2;
    }
};

// One-pole high-pass: thins out rumble and removes what is left of any offset.
struct highPass {
    float a = 0, state = 0;

    void set(float cutoffHz, float sampleRate) {
        float g = std::tan(3.14159265f * std::fmin(cutoffHz, sampleRate * 0.45f) / sampleRate);
        a = g / (1.0f + g);
    }
    float process(float x) {
        float v = (x - state) * a;
        float low = v + state;
        state = low + v;
        return x - low;
    }
};

}  // namespace kw::osc
