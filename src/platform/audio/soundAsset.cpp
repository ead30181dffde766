/*
 * Makes a sound either from finished samples or from a score, and gives its length; whether tune_
 * is set tells the two apart.
 */
#include "platform/audio/soundAsset.h"

namespace kw {

std::shared_ptr<const soundAsset> soundAsset::fromClip(std::string name, std::vector<float> samples) {
    auto a = std::make_shared<soundAsset>();
    a->name_ = std::move(name);
    a->samples_ = std::move(samples);
    return a;
}

std::shared_ptr<const soundAsset> soundAsset::fromScore(score tune) {
    auto a = std::make_shared<soundAsset>();
    // Copied before the next line moves the score away.
    a->name_ = tune.name;
    a->tune_ = std::make_shared<const score>(std::move(tune));
    return a;
}

double soundAsset::lengthSeconds() const {
    if (!tune_) return static_cast<double>(samples_.size()) / audioSampleRate;
    return tune_->passSeconds() + (loops() ? 0.0 : tune_->tailSeconds());
}

}  // namespace kw
