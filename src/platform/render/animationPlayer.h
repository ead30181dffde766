#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vec.h"

namespace kw {

// One point of a clip's scale track or alpha track, at a time in seconds from the clip start.
struct scaleKey {
    float time = 0;
    vec2 scale{1, 1};
};
struct alphaKey {
    float time = 0;
    float alpha = 1;
};

// A named animation of the object's local scale (x, y) and of its spriteRenderer's alpha
// (animationAlpha, which multiplies the tint's alpha). An empty track leaves that property alone.
// Values are interpolated linearly between keys and hold before the first and after the last.
struct animationClip {
    std::string name;
    std::vector<scaleKey> scaleKeys;
    std::vector<alphaKey> alphaKeys;
    bool loop = false;
    float speed = 1.0f;  // playback rate; 0 freezes the clip

    float length() const;  // the time of the last key of either track
};

// Plays clips by name on its own object; the time runs with the frame time step, so a pause
// (time scale 0) freezes it. The first clip added is the default one.
class animationPlayer : public script {
public:
    void addClip(animationClip clip);
    bool hasClip(std::string_view name) const;

    // Plays the named clip; if it is already the current clip it carries on where it is.
    // Throws std::logic_error for an unknown clip name.
    void play(std::string_view name);
    void play();     // the current clip, else the default one
    void restart();  // the current clip from its beginning
    void stop();     // stops where it is
    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const;
    float clipTime() const { return time_; }
    // Throws std::logic_error for an unknown clip name.
    void setSpeed(std::string_view name, float speed);

    bool playOnStart = false;

    void start() override;
    void update() override;

private:
    animationClip* find(std::string_view name);
    const animationClip* find(std::string_view name) const;
    void apply(const animationClip& clip) const;

    std::vector<animationClip> clips_;
    int current_ = -1;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace kw
