#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/oscillator.h"

namespace kw {

// A timbre of the chip synthesiser. Decay and release are exponential: the time given is
// how long the level takes to fall by 60 dB (decay: towards `sustain`).
struct instrument {
    std::string name;
    osc::waveform wave = osc::waveform::pulse;
    float duty = 0.5f, pwmDepth = 0, pwmRate = 0;
    float attack = 0.002f, decay = 0.3f, sustain = 0.7f, release = 0.15f;  // seconds, level
    float volume = 0.5f;
    float vibratoDepth = 0, vibratoRate = 0, vibratoDelay = 0;  // semitones, Hz, seconds
    float sweepSemis = 0, sweepTime = 0;  // the note starts this far off and glides home
    float lowpass = 0;                    // Hz of a one-pole smoothing filter; 0 leaves it out
    int note = 60;                        // pitch of the instrument's own token (drums)
};

// What a voice does at the start of one step.
struct scoreEvent {
    enum class kind : std::uint8_t { hold, rest, note };
    kind what = kind::hold;
    std::uint8_t instrumentIndex = 0;
    std::uint8_t midi = 0;
    bool fixedPitch = false;  // an instrument's own token: order-list transposition leaves it
};

inline constexpr int maxScoreVoices = 4;

struct scorePattern {
    std::string name;
    int length = 0;                                              // steps
    std::array<std::vector<scoreEvent>, maxScoreVoices> voices;  // `length` events each
};

struct orderEntry {
    int pattern = 0;
    int transpose = 0;  // semitones
};

// A tune as the sequencer plays it. The order list is played from its start; at its end a
// looping play goes back to `loopStart`, a score without a loop point simply ends.
struct score {
    std::string name;
    double tempo = 120;  // beats per minute
    int stepsPerBeat = 4;
    int stepsPerBar = 16;
    float level = 0.3f;  // gain of the whole tune
    float echoDelay = 0, echoFeedback = 0, echoMix = 0;
    std::vector<instrument> instruments;
    std::vector<std::string> voiceNames;
    std::vector<scorePattern> patterns;
    std::vector<orderEntry> order;
    int loopStart = -1;  // index into `order`; -1: the tune ends

    double stepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
    int totalSteps() const;
    double passSeconds() const { return totalSteps() * stepSeconds(); }
    // How long the sound rings on after the last step of a tune that ends.
    double tailSeconds() const;
};

// Parses the text form (see src/content/audio/title.score for a commented example); throws
// std::runtime_error naming file and line on any fault.
score parseScore(std::string_view text, std::string_view file, std::string name);

}  // namespace kw
