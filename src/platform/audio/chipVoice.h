#pragma once
#include "platform/audio/oscillator.h"
#include "platform/audio/score.h"

namespace kw {

// One voice of the music synthesiser: an oscillator with an envelope, vibrato, pulse-width
// modulation and a start-of-note pitch sweep. Notes retrigger from the current level and keep
// the oscillator's phase, so legato lines do not click.
class chipVoice {
public:
    void noteOn(const instrument& in, int midi);
    void noteOff();
    void silence();
    bool sounding() const { return stage_ != stage::idle; }

    // Adds `frames` samples (at most a control block) to `out`.
    void render(float* out, int frames, float sampleRate);

private:
    enum class stage { idle, attack, decay, release };

    const instrument* in_ = nullptr;
    int midi_ = 60;
    stage stage_ = stage::idle;
    float level_ = 0;
    float noteTime_ = 0;
    float phase_ = 0;
    float smooth_ = 0;
    osc::noiseSource noise_;
};

}  // namespace kw
