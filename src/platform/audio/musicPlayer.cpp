/*
 * Turns score steps into sound in short chunks. play() serves both rendering and skipping: it
 * calls step() when the current step is used up, cuts the chunk at the next step, and hands it to
 * renderBlock(), which sums the voices and adds the echo. With a null buffer only the clock and
 * the note events advance. At the end of the order list the voices are released and a counted tail
 * runs before finished_ is set.
 */
#include "platform/audio/musicPlayer.h"

#include <algorithm>
#include <cmath>

namespace kw {

namespace {
constexpr int controlBlock = 32;  // samples between updates of vibrato, sweeps and duty
}

// tune_ is declared first in the class, so the later initialisers can read it after `tune` has
// been moved from.
musicPlayer::musicPlayer(std::shared_ptr<const score> tune, bool loop, int sampleRate)
    : tune_(std::move(tune)),
      loop_(loop && tune_->loopStart >= 0),
      sampleRate_(static_cast<float>(sampleRate)),
      samplesPerStep_(tune_->stepSeconds() * sampleRate) {
    if (tune_->echoMix > 0)
        echo_.assign(static_cast<std::size_t>(std::lround(tune_->echoDelay * sampleRate)), 0.0f);
}

void musicPlayer::step() {
    const score& s = *tune_;
    if (stepInPattern_ >= s.patterns[s.order[orderIndex_].pattern].length) {
        stepInPattern_ = 0;
        if (++orderIndex_ >= s.order.size()) {
            if (!loop_) {
                ending_ = true;
                tailLeft_ = std::lround(s.tailSeconds() * sampleRate_);
                for (chipVoice& v : voices_) v.noteOff();
                return;
            }
            orderIndex_ = static_cast<std::size_t>(s.loopStart);
        }
    }
    const orderEntry& entry = s.order[orderIndex_];
    const scorePattern& p = s.patterns[entry.pattern];
    for (std::size_t v = 0; v < voices_.size(); ++v) {
        const scoreEvent& e = p.voices[v][stepInPattern_];
        if (e.what == scoreEvent::kind::rest) voices_[v].noteOff();
        if (e.what == scoreEvent::kind::note)
            voices_[v].noteOn(s.instruments[e.instrumentIndex],
                              e.midi + (e.fixedPitch ? 0 : entry.transpose));
    }
    ++stepInPattern_;
}

void musicPlayer::renderBlock(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (chipVoice& v : voices_) v.render(out, frames, sampleRate_);
    const float level = tune_->level;
    if (echo_.empty()) {
        for (int i = 0; i < frames; ++i) out[i] *= level;
        return;
    }
    const float feedback = tune_->echoFeedback, mix = tune_->echoMix;
    for (int i = 0; i < frames; ++i) {
        // The slot still holds what was written one full line ago, so it must be read for the
        // output before it is overwritten.
        float& delayed = echo_[echoAt_];
        const float dry = out[i];
        out[i] = (dry + mix * delayed) * level;
        delayed = dry + feedback * delayed;
        if (++echoAt_ == echo_.size()) echoAt_ = 0;
    }
}

void musicPlayer::play(float* out, int frames) {
    if (out && skipped_) {
        std::fill(echo_.begin(), echo_.end(), 0.0f);
        skipped_ = false;
    }
    skipped_ = skipped_ || !out;
    while (frames > 0) {
        if (finished_) {
            if (out) std::fill(out, out + frames, 0.0f);
            return;
        }
        if (!ending_ && untilStep_ <= 0) {
            step();
            // Added, not assigned, so the fraction carries over: at 5538.46 samples a step, the
            // first step lasts 5539 and leaves -0.54, and the next lasts 5538.
            untilStep_ += samplesPerStep_;
        }
        int n = std::min(frames, controlBlock);
        if (ending_) {
            n = static_cast<int>(std::min<long>(n, tailLeft_));
            tailLeft_ -= n;
            if (tailLeft_ <= 0) finished_ = true;
        } else {
            n = std::min(n, std::max(1, static_cast<int>(std::ceil(untilStep_))));
            untilStep_ -= n;
        }
        if (out) {
            renderBlock(out, n);
            out += n;
        }
        frames -= n;
    }
}

}  // namespace kw
