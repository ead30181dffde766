/*
 * Starts and stops a clip through the mixer, keeping its voice number, or, with no mixer, records
 * only the clock time at which the sound would end.
 */
#include "platform/audio/soundSource.h"

#include "platform/audio/mixer.h"
#include "platform/core/sceneObject.h"
#include "platform/core/world.h"

namespace kw {

soundSource::~soundSource() {
    // The object may go with its scene while the mixer plays on: a voice must not outlive it.
    if (voice_ != 0 && isAttached() && output()) output()->stop(voice_);
}

mixer* soundSource::output() const { return engine().services.audio; }

void soundSource::play() {
    if (!clip) return;
    if (mixer* m = output()) {
        if (voice_ != 0) m->stop(voice_);
        voice_ = m->play(clip, volume, loop);
        return;
    }
    // A clip can loop whole, a score only if it has a loop point; a score lasting 2 s without one,
    // started at clock 10, ends at 12 even with loop set.
    const bool endless = loop && (!clip->isScore() || clip->loops());
    silentEnd_ = endless ? 1e300 : engine().time().realClock() + clip->lengthSeconds();
}

void soundSource::stop() {
    if (mixer* m = output(); m && voice_ != 0) m->stop(voice_);
    voice_ = 0;
    silentEnd_ = -1;
}

bool soundSource::isPlaying() const {
    if (mixer* m = output()) return voice_ != 0 && m->isPlaying(voice_);
    return engine().time().realClock() < silentEnd_;
}

void soundSource::setVolume(float v) {
    volume = v;
    if (mixer* m = output(); m && voice_ != 0) m->setVolume(voice_, v);
}

}  // namespace kw
