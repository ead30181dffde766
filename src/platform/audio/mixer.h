#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/musicPlayer.h"
#include "platform/audio/soundAsset.h"

namespace kw {

using voiceId = std::uint64_t;  // 0 never names a voice

// Sums the playing sounds into one mono stream at audioSampleRate. `render` runs on the audio
// thread while the game thread calls the rest; one mutex guards the voices, and rendering
// neither allocates nor frees (a music voice's state is built in `play`, dropped in `stop` or
// when its slot is reused).
class mixer {
public:
    static constexpr int sampleRate = audioSampleRate;
    static constexpr int maxVoices = 32;

    mixer() = default;
    mixer(const mixer&) = delete;
    mixer& operator=(const mixer&) = delete;

    // Starts `asset` from its beginning. A clip loops when `loop` is set; a score loops when
    // `loop` is set and it has a loop point. When every slot is busy the oldest voice gives way.
    // Throws std::logic_error for a null asset.
    voiceId play(std::shared_ptr<const soundAsset> asset, float volume, bool loop);
    void stop(voiceId id);                     // unknown or ended ids are ignored
    void setVolume(voiceId id, float volume);  // clamped to [0, 1]; glides over one buffer
    bool isPlaying(voiceId id) const;          // false once the voice has ended or was stopped
    // Any voice that has not ended, at whatever volume. While there is none the output is silence,
    // so a device may be paused; nothing can be waiting for a voice to end.
    bool hasVoices() const;
    // Any voice that can be heard: not ended, at a volume above 0 or still gliding down from one.
    // Without one the output is silence, yet voices may run on (a tune at volume 0 keeps going so
    // that it ends on time).
    bool audible() const;

    // Writes `frames` samples: the sum of all voices times their volumes, hard-clipped to
    // [-1, 1]. With nothing audible the output is exact zeros; with no voice at all that is all
    // it costs.
    void render(float* out, int frames);
    // Moves every voice on by `frames` samples as `render` would, making none: time kept while
    // nobody listens (no device yet, a page's sound held), so that what waits for a sound to end
    // goes on.
    void advance(int frames);

private:
    struct voice {
        voiceId id = 0;
        std::uint64_t started = 0;
        std::shared_ptr<const soundAsset> asset;
        std::unique_ptr<musicPlayer> music;
        std::size_t position = 0;
        bool loop = false;
        bool ended = false;
        float volume = 0;  // target
        float gain = 0;    // where the last buffer ended
    };

    const voice* find(voiceId id) const;
    voice* find(voiceId id);
    void renderVoice(voice& v, float* out, int frames);
    void skipVoice(voice& v, int frames);

    mutable std::mutex mutex_;
    std::array<voice, maxVoices> voices_{};
    voiceId nextId_ = 1;
};

}  // namespace kw
