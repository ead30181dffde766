/*
 * Advances a playback time through one current clip and writes the sampled scale and alpha to the
 * object. The current clip is held as an index, which stays valid when adding a clip reallocates
 * the vector. Playing or restarting shows the pose at once; each update then moves the time, wraps
 * or ends it, and applies the pose again.
 */
#include "platform/render/animationPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/sceneObject.h"
#include "platform/core/world.h"
#include "platform/render/spriteRenderer.h"

namespace kw {

namespace {

// The value of a track at time t: linear between keys, held outside them.
template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Get get) {
    // The track must have a key, since front() of an empty vector is undefined; apply checks this
    // first.
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // Here a.time <= t < b.time, so the divisor is above zero even where keys share a
            // time. Keys at 1 and 3 with t = 1.5 give u = 0.25.
            const float u = (t - a.time) / (b.time - a.time);
            return get(a) + (get(b) - get(a)) * u;
        }
    }
    return get(keys.back());
}

}  // namespace

float animationClip::length() const {
    float l = 0;
    // The last key is the latest one because addClip sorted the track.
    if (!scaleKeys.empty()) l = std::max(l, scaleKeys.back().time);
    if (!alphaKeys.empty()) l = std::max(l, alphaKeys.back().time);
    return l;
}

void animationPlayer::addClip(animationClip clip) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(clip.scaleKeys.begin(), clip.scaleKeys.end(), byTime);
    std::stable_sort(clip.alphaKeys.begin(), clip.alphaKeys.end(), byTime);
    if (find(clip.name)) throw std::logic_error("duplicate animation clip: " + clip.name);
    clips_.push_back(std::move(clip));
}

bool animationPlayer::hasClip(std::string_view name) const { return find(name) != nullptr; }

animationClip* animationPlayer::find(std::string_view name) {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

const animationClip* animationPlayer::find(std::string_view name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void animationPlayer::play(std::string_view name) {
    const animationClip* c = find(name);
    if (!c) throw std::logic_error("unknown animation clip: " + std::string(name));
    const int index = static_cast<int>(c - clips_.data());
    // The time is kept for the same clip, so a finished clip played again by name stays at its
    // end; restart is what rewinds it.
    if (index != current_) {
        current_ = index;
        time_ = 0;
    }
    playing_ = true;
    apply(*c);
}

void animationPlayer::play() {
    if (clips_.empty()) return;
    if (current_ < 0) current_ = 0;
    playing_ = true;
    apply(clips_[current_]);
}

void animationPlayer::restart() {
    if (clips_.empty()) return;
    if (current_ < 0) current_ = 0;
    time_ = 0;
    playing_ = true;
    apply(clips_[current_]);
}

void animationPlayer::stop() { playing_ = false; }

const std::string& animationPlayer::currentClip() const {
    static const std::string none;
    return current_ < 0 ? none : clips_[current_].name;
}

void animationPlayer::setSpeed(std::string_view name, float speed) {
    animationClip* c = find(name);
    if (!c) throw std::logic_error("unknown animation clip: " + std::string(name));
    c->speed = speed;
}

void animationPlayer::start() {
    if (playOnStart) play();
}

void animationPlayer::update() {
    if (!playing_ || current_ < 0) return;
    const animationClip& c = clips_[current_];
    const float length = c.length();
    time_ += engine().time().deltaTime() * c.speed;
    // With every key at time 0, or no keys, there is nothing to advance through, and fmod by zero
    // below would give NaN.
    if (length <= 0) {
        time_ = 0;
        if (!c.loop) playing_ = false;
    } else if (time_ >= length) {
        if (c.loop) {
            // Keeps the overshoot so the loop does not drift: length 2 and time 2.5 go on at 0.5.
            time_ = std::fmod(time_, length);
        } else {
            time_ = length;
            playing_ = false;
        }
    }
    apply(c);
}

void animationPlayer::apply(const animationClip& c) const {
    if (!c.scaleKeys.empty()) {
        const vec2 s = sample<scaleKey, vec2>(c.scaleKeys, time_, [](const scaleKey& k) { return k.scale; });
        object().localScale.x = s.x;
        object().localScale.y = s.y;
    }
    // An object without a spriteRenderer just skips its alpha track.
    if (!c.alphaKeys.empty())
        if (auto* r = object().getComponent<spriteRenderer>())
            r->animationAlpha =
                sample<alphaKey, float>(c.alphaKeys, time_, [](const alphaKey& k) { return k.alpha; });
}

}  // namespace kw
