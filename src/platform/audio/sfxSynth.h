#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/oscillator.h"

namespace kw {

// One voice of a sound effect. Its envelope rises over `attack`, holds over `sustain` (with an
// optional `punch` that starts louder and settles), then falls to silence over `decay`.
// Pitches glide exponentially: over `slideTime` seconds, or the whole voice when that is 0.
struct sfxLayer {
    osc::waveform wave = osc::waveform::square;
    float start = 0;  // seconds after the effect begins
    float attack = 0.002f, sustain = 0.05f, decay = 0.1f, punch = 0;
    float freq = 440, freqEnd = 440;  // Hz; for noise the shift register's clock
    float slideTime = 0;
    float duty = 0.5f, dutyEnd = 0.5f;
    float vibratoDepth = 0, vibratoRate = 0;           // semitones, Hz
    float arpStep = 0;                                 // seconds per entry of `arp`
    std::vector<float> arp;                            // semitone offsets stepped through in turn
    float lowpass = 0, lowpassEnd = 0, resonance = 0;  // Hz; 0 leaves the filter out
    float highpass = 0, highpassEnd = 0;
    float volume = 1;

    float length() const { return attack + sustain + decay; }
};

struct sfxEffect {
    std::string name;
    float level = 0.18f;  // peak of the rendered clip
    std::vector<sfxLayer> layers;
};

// Mono samples at `sampleRate`, peak scaled to the effect's level, ending with the last layer.
std::vector<float> renderEffect(const sfxEffect& effect, int sampleRate);

// Effects from the text form (see src/content/audio/effects.sfx); throws std::runtime_error
// naming file and line on any fault.
std::vector<sfxEffect> parseEffects(std::string_view text, std::string_view file);

}  // namespace kw
