/*
 * Parses effect descriptions and renders an effect to a sample buffer. parseEffects() applies
 * lines to the latest effect and its latest layer, then checks the layers once the text is read.
 * renderEffect() adds the layers into one buffer through renderLayer() and scales the sum to the
 * effect's level. Within a layer, pitch, duty and filter settings are worked out once a block,
 * while oscillator, filters and envelope run sample by sample.
 */
#include "platform/audio/sfxSynth.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/audio/audioText.h"

namespace kw {

namespace {

constexpr int controlBlock = 32;  // samples between updates of pitch and filters

float glide(float from, float to, float x) {
    // Equal ratios in equal times: 200 to 800 passes 400 at the middle, not 500. A ratio needs
    // both ends above 0, so otherwise the path is a straight line.
    if (from <= 0 || to <= 0) return from + (to - from) * x;
    return from * std::pow(to / from, x);
}

// Fills `buf` with `wave(phase)`, advancing the phase by the wave's step each sample.
template <class wave>
void oscillateWith(float* buf, int n, float& phase, float dt, wave w) {
    for (int i = 0; i < n; ++i) {
        buf[i] = w(phase);
        phase += dt;
        // One subtraction is enough because renderLayer() caps `dt` at 0.5. The phase is a
        // reference, so the wave goes on unbroken in the next block.
        if (phase >= 1.0f) phase -= 1.0f;
    }
}

// The attack rises to 1, the sustain starts at 1 + punch and falls to 1, and the decay is squared,
// so half-way through it the level is 0.25. A stage of zero length is stepped over by its `<` test
// before it can divide by zero; `t` must not be negative.
float envelopeAt(const sfxLayer& l, float t) {
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.sustain) return 1.0f + l.punch * (1.0f - t / l.sustain);
    t -= l.sustain;
    if (t < l.decay) {
        float x = 1.0f - t / l.decay;
        return x * x;
    }
    return 0.0f;
}

void renderLayer(const sfxLayer& l, int sampleRate, std::vector<float>& out) {
    const float sr = static_cast<float>(sampleRate);
    const int first = static_cast<int>(std::lround(l.start * sr));
    const int count = static_cast<int>(std::lround(l.length() * sr));
    const float slide = l.slideTime > 0 ? l.slideTime : l.length();
    if (out.size() < static_cast<std::size_t>(first + count)) out.resize(first + count, 0.0f);

    // Kept outside the block loop, since the noise register, the filters' memory and the phase
    // have to carry across block edges, or the edges would click.
    osc::noiseSource noise;
    osc::lowPass lp;
    osc::highPass hp;
    float phase = 0;
    for (int block = 0; block < count; block += controlBlock) {
        const float t = block / sr;
        const float x = t / std::max(l.length(), 1e-6f);
        // Vibrato and arpeggio add up in semitones and then scale the gliding pitch; 12 doubles
        // it. The arpeggio repeats: with steps of 0.05 s and three notes, t = 0.17 gives index 3,
        // which wraps to the first note.
        float semis = 0;
        if (l.vibratoDepth > 0) semis += l.vibratoDepth * std::sin(6.2831853f * l.vibratoRate * t);
        if (!l.arp.empty() && l.arpStep > 0)
            semis += l.arp[static_cast<std::size_t>(t / l.arpStep) % l.arp.size()];
        const float hz = glide(l.freq, l.freqEnd, std::min(t / slide, 1.0f)) * std::exp2(semis / 12.0f);
        // Keeps a tone at or below half the sample rate. Noise uses the uncapped rate, as its
        // next() clocks the register several times a sample if it has to.
        const float dt = std::min(hz / sr, 0.5f);
        const float duty = l.duty + (l.dutyEnd - l.duty) * x;
        if (l.lowpass > 0) lp.set(glide(l.lowpass, l.lowpassEnd, x), l.resonance, sr);
        if (l.highpass > 0) hp.set(glide(l.highpass, l.highpassEnd, x), sr);

        const int end = std::min(block + controlBlock, count);
        const int n = end - block;
        float buf[controlBlock];
        switch (l.wave) {
            case osc::waveform::square:
                oscillateWith(buf, n, phase, dt, [dt](float p) { return osc::pulse(p, dt, 0.5f); });
                break;
            case osc::waveform::pulse:
                oscillateWith(buf, n, phase, dt, [dt, duty](float p) { return osc::pulse(p, dt, duty); });
                break;
            case osc::waveform::triangle:
                oscillateWith(buf, n, phase, dt, [](float p) { return osc::triangle(p); });
                break;
            case osc::waveform::saw:
                oscillateWith(buf, n, phase, dt, [dt](float p) { return osc::saw(p, dt); });
                break;
            case osc::waveform::noise:
                for (int i = 0; i < n; ++i) buf[i] = noise.next(hz / sr);
                break;
        }
        if (l.lowpass > 0)
            for (int i = 0; i < n; ++i) buf[i] = lp.process(buf[i]);
        if (l.highpass > 0)
            for (int i = 0; i < n; ++i) buf[i] = hp.process(buf[i]);
        // The envelope is linear between block edges: exact for its straight parts, and the
        // curved decay moves too little within a block to tell.
        const float env = envelopeAt(l, t) * l.volume;
        // The value at the block's end is the one the next block starts from, so blocks join
        // without a step. `n` is at least 1, since the loop runs only while `block` is below
        // `count`.
        const float envStep = (envelopeAt(l, end / sr) * l.volume - env) / static_cast<float>(n);
        float* dst = out.data() + first + block;
        for (int i = 0; i < n; ++i) dst[i] += buf[i] * (env + envStep * static_cast<float>(i));
    }
}

// A cursor over the fields of one line: `key value [to value]` groups, several to a line.
struct fieldCursor {
    const audioLine& line;
    std::size_t at;

    bool done() const { return at >= line.fields.size(); }
    std::string_view word(const char* what) { return line.field(at++, what); }
    float number(const char* what) { return static_cast<float>(line.numberAt(at++, what)); }
    bool nextIs(std::string_view w) const { return !done() && line.fields[at] == w; }
    // Looks at the first character only. This is what ends an arpeggio list: in `arp 0.05 0 4 7
    // volume 0.5` the notes stop at `volume`.
    bool nextIsNumber() const {
        if (done()) return false;
        char c = line.fields[at][0];
        return (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
    // `A [to B]`: B defaults to A.
    void range(const char* what, float& from, float& to) {
        from = number(what);
        to = from;
        if (nextIs("to")) {
            ++at;
            to = number(what);
        }
    }
};

// Changes only the keys it meets, so a layer can be spread over several lines, and a repeated key
// replaces the earlier value.
void applyLayerFields(fieldCursor& c, sfxLayer& l) {
    while (!c.done()) {
        const std::string key(c.word("key"));
        if (key == "wave")
            l.wave = waveNamed(c.line, c.word("wave"));
        else if (key == "at")
            l.start = c.number("start time");
        else if (key == "attack")
            l.attack = c.number("attack");
        else if (key == "sustain")
            l.sustain = c.number("sustain");
        else if (key == "decay")
            l.decay = c.number("decay");
        else if (key == "punch")
            l.punch = c.number("punch");
        else if (key == "freq") {
            c.range("frequency", l.freq, l.freqEnd);
            if (c.nextIs("in")) {
                ++c.at;
                l.slideTime = c.number("slide time");
            }
        } else if (key == "duty")
            c.range("duty", l.duty, l.dutyEnd);
        else if (key == "vibrato") {
            l.vibratoDepth = c.number("vibrato depth");
            l.vibratoRate = c.number("vibrato rate");
        } else if (key == "arp") {
            l.arpStep = c.number("arpeggio step");
            l.arp.clear();
            while (c.nextIsNumber()) l.arp.push_back(c.number("arpeggio note"));
            if (l.arp.empty()) c.line.fail("arp needs at least one note");
        } else if (key == "lowpass")
            c.range("low-pass cutoff", l.lowpass, l.lowpassEnd);
        else if (key == "resonance")
            l.resonance = c.number("resonance");
        else if (key == "highpass")
            c.range("high-pass cutoff", l.highpass, l.highpassEnd);
        else if (key == "volume")
            l.volume = c.number("volume");
        else
            c.line.fail("unknown effect setting '" + key + "'");
    }
}

// Runs after the whole text is read, because later lines can still change a layer; the message
// therefore names the effect and not a line.
void checkLayer(std::string_view file, const sfxEffect& e, const sfxLayer& l) {
    auto fail = [&](const char* problem) {
        throw std::runtime_error(std::string(file) + ": effect '" + e.name + "': " + problem);
    };
    if (l.attack < 0 || l.sustain < 0 || l.decay < 0 || l.start < 0 || l.length() <= 0)
        fail("envelope times must not be negative and must add up to more than 0");
    if (l.freq <= 0 || l.freqEnd <= 0) fail("frequencies must be above 0");
    if (l.duty <= 0 || l.duty >= 1 || l.dutyEnd <= 0 || l.dutyEnd >= 1) fail("duty must lie between 0 and 1");
}

}  // namespace

std::vector<float> renderEffect(const sfxEffect& effect, int sampleRate) {
    std::vector<float> out;
    for (const sfxLayer& l : effect.layers) renderLayer(l, sampleRate, out);
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // Layer volumes set only the balance between layers: a sum peaking at 2 with level 0.18 is
    // scaled by 0.09. A silent buffer is left alone, which avoids dividing by zero.
    if (peak > 0) {
        const float scale = effect.level / peak;
        for (float& v : out) v *= scale;
    }
    return out;
}

std::vector<sfxEffect> parseEffects(std::string_view text, std::string_view file) {
    std::vector<sfxEffect> effects;
    std::set<std::string, std::less<>> seen;
    for (const audioLine& line : readAudioLines(text, file)) {
        const std::string_view head = line.fields[0];
        if (head == "effect") {
            std::string name(line.field(1, "effect name"));
            if (!seen.insert(name).second) line.fail("duplicate effect '" + name + "'");
            if (line.fields.size() > 2) line.fail("effect takes one name");
            effects.push_back({name, 0.18f, {}});
        } else if (effects.empty()) {
            line.fail(std::string("'").append(head).append("' before the first effect"));
        } else if (head == "level") {
            effects.back().level = static_cast<float>(line.numberAt(1, "level"));
            if (effects.back().level <= 0 || effects.back().level > 1) line.fail("level must lie in (0, 1]");
        } else if (head == "layer") {
            effects.back().layers.emplace_back();
            fieldCursor c{line, 1};
            applyLayerFields(c, effects.back().layers.back());
        } else {
            if (effects.back().layers.empty()) line.fail("settings before the first layer");
            // Starts at field 0, since here the first word is already a setting; a `layer` line
            // starts at 1, behind its head word.
            fieldCursor c{line, 0};
            applyLayerFields(c, effects.back().layers.back());
        }
    }
    for (const sfxEffect& e : effects) {
        if (e.layers.empty())
            throw std::runtime_error(std::string(file) + ": effect '" + e.name + "' has no layer");
        for (const sfxLayer& l : e.layers) checkLayer(file, e, l);
    }
    return effects;
}

}  // namespace kw
