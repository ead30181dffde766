#include "platform/backend/web/webAudio.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/audio/mixer.h"
#include "platform/audio/soundAsset.h"

namespace kw {
namespace {
constexpr int samplesPerStep = audioSampleRate / 60;

// The page (page.js) provides `kwPage`.
// clang-format off
EM_JS(void, pageHoldSound, (int hold), { kwPage.holdSound(Boolean(hold)); });
// clang-format on
}  // namespace

webAudio::webAudio(mixer* sound) : sound_(sound), out_(maxFrames, 0.0f) { in_.reserve(2 * maxFrames + 4); }

const float* webAudio::pull(int frames, int rate, double now) {
    lastPull_ = now;
    frames = std::clamp(frames, 0, maxFrames);
    if (rate == audioSampleRate || rate <= 0) {
        fill(out_.data(), frames);
    } else {
        resample(frames, rate);
    }
    return out_.data();
}

void webAudio::resample(int frames, int rate) {
    const double step = double(audioSampleRate) / rate;
    const double end = readPosition_ + frames * step;
    // The last output reads one sample past its position; the consumed ones are dropped after.
    const std::size_t need = std::max(std::size_t(readPosition_ + (frames - 1) * step) + 2, std::size_t(end));
    if (in_.size() < need) {
        const std::size_t have = in_.size();
        in_.resize(need, 0.0f);
        fill(in_.data() + have, int(need - have));
    }
    for (int i = 0; i < frames; ++i) {
        const double position = readPosition_ + i * step;
        const std::size_t k = std::size_t(position);
        const float f = float(position - double(k));
        out_[std::size_t(i)] = in_[k] + (in_[k + 1] - in_[k]) * f;
    }
    const std::size_t consumed = std::size_t(end);
    in_.erase(in_.begin(), in_.begin() + std::ptrdiff_t(consumed));
    readPosition_ = end - double(consumed);
}

void webAudio::fill(float* out, int frames) {
    if (sound_)
        sound_->render(out, frames);
    else
        std::fill_n(out, frames, 0.0f);
}

void webAudio::keepTime(double now) {
    follow(sound_ && sound_->audible(), now);
    if (lastPull_ >= 0 && now - lastPull_ < idleSeconds) return;
    // Just let go: the page starts pulling again in a moment, and what sounds meanwhile must wait
    // for it rather than be dropped here.
    if (letGo_ >= 0 && now - letGo_ < idleSeconds) return;
    if (sound_) sound_->advance(samplesPerStep);
}

void webAudio::follow(bool audible, double now) {
    if (audible) lastAudible_ = now;
    const bool hold = !audible && now - lastAudible_ >= holdSeconds;
    if (hold == held_) return;
    held_ = hold;
    if (!hold) letGo_ = now;
    pageHoldSound(hold);
}

}  // namespace kw
