#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/score.h"

namespace kw {

inline constexpr int audioSampleRate = 48000;

// Headroom: one tune and three effects at full volume stay below 1.0 with these peaks.
inline constexpr float musicPeakLimit = 0.37f;
inline constexpr float effectPeakLimit = 0.2f;

// A sound the mixer can play: a clip rendered once (mono, audioSampleRate) or a score that the
// mixer synthesises while it plays.
class soundAsset {
public:
    static std::shared_ptr<const soundAsset> fromClip(std::string name, std::vector<float> samples);
    static std::shared_ptr<const soundAsset> fromScore(score tune);

    const std::string& name() const { return name_; }
    bool isScore() const { return tune_ != nullptr; }
    const std::vector<float>& samples() const { return samples_; }  // empty for a score
    const std::shared_ptr<const score>& tune() const { return tune_; }

    // A score with a loop point loops when played looping; any other score ends by itself.
    bool loops() const { return tune_ && tune_->loopStart >= 0; }
    // A clip's length; a looping score's one pass; a score that ends: up to its last sound.
    double lengthSeconds() const;

private:
    std::string name_;
    std::vector<float> samples_;
    std::shared_ptr<const score> tune_;
};

}  // namespace kw
