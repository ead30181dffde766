/*
 * Keeps a fixed set of voice slots and adds them into one buffer. play fills a slot, and render or
 * advance moves it on until the voice is marked ended, after which play may reuse it. Clips are
 * read here from their samples, while scores are produced by a musicPlayer. Volume changes only
 * set a target; renderVoice brings the gain to it. The slots are touched only under the mutex.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kw {

namespace {

// Voices are rendered in pieces of this size, so the stack buffer stays fixed whatever the device
// asks for.
constexpr int chunk = 256;

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Renders `n` samples of a clip voice into `buf`, zero-padding past its end.
void readClip(const std::vector<float>& samples, std::size_t& position, bool loop, bool& ended, float* buf,
              int n) {
    int i = 0;
    while (i < n) {
        // With 100 samples, position 90 and n = 30, a loop copies 10, wraps, copies 20 and stops
        // at position 20; skipClip gets the same from (90 + 30) % 100.
        if (position >= samples.size()) {
            if (!loop || samples.empty()) {
                ended = true;
                std::fill(buf + i, buf + n, 0.0f);
                return;
            }
            position = 0;
        }
        const int take = static_cast<int>(std::min<std::size_t>(n - i, samples.size() - position));
        std::copy_n(samples.data() + position, take, buf + i);
        position += take;
        i += take;
    }
    // A clip that runs out exactly at the buffer's end is marked now, not one call later.
    if (!loop && position >= samples.size()) ended = true;
}

// Moves a clip voice on by `n` samples as readClip would, reading none.
void skipClip(std::size_t size, std::size_t& position, bool loop, bool& ended, int n) {
    if (loop && size > 0) {
        position = (position + static_cast<std::size_t>(n)) % size;
        return;
    }
    position = std::min(position + static_cast<std::size_t>(n), size);
    if (position >= size) ended = true;
}

}  // namespace

const mixer::voice* mixer::find(voiceId id) const {
    // Free slots carry id 0, so a search for 0 would otherwise return one of them.
    if (id == 0) return nullptr;
    for (const voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

mixer::voice* mixer::find(voiceId id) { return const_cast<voice*>(std::as_const(*this).find(id)); }

voiceId mixer::play(std::shared_ptr<const soundAsset> asset, float volume, bool loop) {
    if (!asset) throw std::logic_error("mixer::play: no sound asset");
    // The player is built before the lock is taken, so the audio thread does not wait for it.
    std::unique_ptr<musicPlayer> music;
    if (asset->isScore()) music = std::make_unique<musicPlayer>(asset->tune(), loop, sampleRate);

    // What the reused slot held is released after the lock, on this thread.
    std::shared_ptr<const soundAsset> oldAsset;
    std::unique_ptr<musicPlayer> oldMusic;
    std::lock_guard lock(mutex_);
    voice* slot = nullptr;
    for (voice& v : voices_)
        if (v.id == 0 || v.ended) {
            slot = &v;
            break;
        }
    if (!slot)
        slot = &*std::min_element(voices_.begin(), voices_.end(),
                                  [](const voice& a, const voice& b) { return a.started < b.started; });
    oldAsset = std::move(slot->asset);
    oldMusic = std::move(slot->music);
    // Ids only grow, so the id doubles as the start order used to find the oldest voice. Gain
    // starts equal to volume, so a new sound does not fade in.
    const voiceId id = nextId_++;
    *slot = voice{id,   id,    std::move(asset),    std::move(music),   0,
                  loop, false, clampVolume(volume), clampVolume(volume)};
    return id;
}

void mixer::stop(voiceId id) {
    std::shared_ptr<const soundAsset> oldAsset;
    std::unique_ptr<musicPlayer> oldMusic;
    // Locals are destroyed in reverse order, so the lock, declared last, is released before the
    // old asset and player are freed.
    std::lock_guard lock(mutex_);
    if (voice* v = find(id)) {
        oldAsset = std::move(v->asset);
        oldMusic = std::move(v->music);
        *v = voice{};
    }
}

void mixer::setVolume(voiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (voice* v = find(id)) v->volume = clampVolume(volume);
}

bool mixer::isPlaying(voiceId id) const {
    std::lock_guard lock(mutex_);
    const voice* v = find(id);
    return v && !v->ended;
}

void mixer::skipVoice(voice& v, int frames) {
    if (v.music) {
        v.music->skip(frames);
        if (v.music->finished()) v.ended = true;
    } else {
        skipClip(v.asset->samples().size(), v.position, v.loop, v.ended, frames);
    }
    // Nothing was heard meanwhile, so the gain jumps to its target without a glide.
    v.gain = v.volume;
}

void mixer::renderVoice(voice& v, float* out, int frames) {
    float buf[chunk];
    const float from = v.gain, to = v.volume;
    // Both ends must be zero: a voice just set to 0 still needs this buffer to glide down.
    if (from == 0.0f && to == 0.0f) {
        skipVoice(v, frames);  // kept running, so it ends on time, but not made
        return;
    }
    // The glide spans the whole buffer, not each chunk: from 0 to 1 over 512 frames, the first
    // sample gets 1/512 and the last exactly 1. The callers' check for frames above 0 keeps this
    // division valid.
    const float slope = (to - from) / static_cast<float>(frames);
    for (int start = 0; start < frames && !v.ended; start += chunk) {
        const int n = std::min(chunk, frames - start);
        if (v.music) {
            v.music->render(buf, n);
            if (v.music->finished()) v.ended = true;
        } else {
            readClip(v.asset->samples(), v.position, v.loop, v.ended, buf, n);
        }
        for (int i = 0; i < n; ++i)
            out[start + i] += buf[i] * (from + slope * static_cast<float>(start + i + 1));
    }
    v.gain = to;
}

bool mixer::hasVoices() const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [](const voice& v) { return v.id != 0 && !v.ended; });
}

bool mixer::audible() const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [](const voice& v) {
        return v.id != 0 && !v.ended && (v.volume > 0.0f || v.gain > 0.0f);
    });
}

void mixer::advance(int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (voice& v : voices_)
        if (v.id != 0 && !v.ended) skipVoice(v, frames);
}

void mixer::render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    bool any = false;
    {
        std::lock_guard lock(mutex_);
        for (voice& v : voices_)
            if (v.id != 0 && !v.ended) {
                renderVoice(v, out, frames);
                any = true;
            }
    }
    // Without a running voice the zeros written above are already the result.
    if (!any) return;
    // Clipping comes after the sum, so loud voices can still cancel each other out before the
    // limit applies.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace kw
