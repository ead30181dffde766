#pragma once
#include <memory>

#include "platform/audio/soundAsset.h"
#include "platform/core/component.h"

namespace kw {

class mixer;

// A sound on a scene object: one voice of the run's mixer at a time. Without a mixer (a world
// made by a test) it still keeps time, so whatever waits for a sound to end behaves the same.
class soundSource : public component {
public:
    std::shared_ptr<const soundAsset> clip;
    float volume = 1.0f;
    bool loop = false;

    ~soundSource() override;

    void play();  // from the start
    void stop();
    bool isPlaying() const;
    void setVolume(float v);

private:
    mixer* output() const;

    std::uint64_t voice_ = 0;
    double silentEnd_ = -1;  // real-clock end of a play with no mixer
};

}  // namespace kw
