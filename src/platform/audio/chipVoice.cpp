/*
 * Synthesises one note at a time and adds it to a caller's buffer. noteOn and noteOff only switch
 * the envelope stage; render does the work, first fixing pitch, duty and envelope factors for the
 * whole call, then running oscillator, low-pass and envelope for each sample. Because pitch moves
 * only between calls, long blocks would make sweep and vibrato audibly stepped. render also
 * returns the voice to idle once it has faded out.
 */
#include "platform/audio/chipVoice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audioText.h"

namespace kw {

namespace {

// Per-sample factor that takes a level down by 60 dB in `seconds`.
float fallFactor(float seconds, float sampleRate) { return std::exp(-6.9078f / (seconds * sampleRate)); }

// This is 80 dB below full level.
constexpr float silent = 1e-4f;
constexpr float minAttack = 0.001f;  // even a hard attack gets a millisecond, or it clicks

}  // namespace

void chipVoice::noteOn(const instrument& in, int midi) {
    // Only the pointer is kept, so the instrument must stay alive and in place while the note
    // sounds.
    in_ = &in;
    midi_ = midi;
    stage_ = stage::attack;
    noteTime_ = 0;
    if (in.wave == osc::waveform::noise) noise_ = {};
}

void chipVoice::noteOff() {
    // An idle voice stays idle; moving it to release would make it count as sounding.
    if (stage_ != stage::idle) stage_ = stage::release;
}

void chipVoice::silence() {
    stage_ = stage::idle;
    level_ = 0;
}

void chipVoice::render(float* out, int frames, float sampleRate) {
    if (stage_ == stage::idle) return;
    const instrument& in = *in_;

    float semis = 0;
    if (in.sweepTime > 0 && noteTime_ < in.sweepTime) {
        // The bend fades with the square of the time left: a 12 semitone sweep is down to 3 at its
        // halfway point.
        const float x = 1.0f - noteTime_ / in.sweepTime;
        semis += in.sweepSemis * x * x;
    }
    if (in.vibratoDepth > 0 && noteTime_ > in.vibratoDelay) {
        const float fadeIn = std::min((noteTime_ - in.vibratoDelay) / 0.25f, 1.0f);
        semis += fadeIn * in.vibratoDepth * std::sin(6.2831853f * in.vibratoRate * noteTime_);
    }
    float hz = static_cast<float>(midiToHz(midi_ + semis));
    if (in.wave == osc::waveform::noise) hz *= 8.0f;  // noise pitches sit three octaves up
    // Pitched waves stop at half the sample rate. With dt at most 1, a single subtraction below is
    // enough to wrap the phase.
    const float dt = std::min(hz / sampleRate, in.wave == osc::waveform::noise ? 1.0f : 0.5f);
    const float duty = in.duty + in.pwmDepth * std::sin(6.2831853f * in.pwmRate * noteTime_);

    const float attackStep = 1.0f / (std::max(in.attack, minAttack) * sampleRate);
    const float decayFactor = fallFactor(in.decay, sampleRate);
    const float releaseFactor = fallFactor(in.release, sampleRate);
    // A factor of 1 makes the filter pass the wave unchanged.
    const float smoothing = in.lowpass > 0 ? 1.0f - std::exp(-6.2831853f * in.lowpass / sampleRate) : 1.0f;

    for (int i = 0; i < frames; ++i) {
        float v = 0;
        switch (in.wave) {
            case osc::waveform::square:
                v = osc::pulse(phase_, dt, 0.5f);
                break;
            case osc::waveform::pulse:
                v = osc::pulse(phase_, dt, duty);
                break;
            case osc::waveform::triangle:
                v = osc::triangle(phase_);
                break;
            case osc::waveform::saw:
                v = osc::saw(phase_, dt);
                break;
            case osc::waveform::noise:
                v = noise_.next(dt);
                break;
        }
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        smooth_ += (v - smooth_) * smoothing;

        switch (stage_) {
            case stage::attack:
                level_ += attackStep;
                if (level_ >= 1.0f) {
                    level_ = 1.0f;
                    stage_ = stage::decay;
                }
                break;
            case stage::decay:
                // Only the distance to the sustain level shrinks, so the level approaches sustain
                // without crossing it.
                level_ = in.sustain + (level_ - in.sustain) * decayFactor;
                break;
            case stage::release:
                level_ *= releaseFactor;
                break;
            case stage::idle:
                break;
        }
        out[i] += smooth_ * level_ * in.volume;
    }
    noteTime_ += frames / sampleRate;
    // A decay towards zero sustain ends by itself; with a higher sustain the note holds until
    // noteOff.
    if ((stage_ == stage::release || (stage_ == stage::decay && in.sustain <= 0)) && level_ < silent)
        silence();
}

}  // namespace kw
