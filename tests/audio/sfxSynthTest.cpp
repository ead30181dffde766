/*
 * Parses effect descriptions and renders them at 48000 samples a second, then measures the samples
 * themselves. Length and peak are read directly, and pitch is found by counting waves in a stretch
 * of sound. Faulty texts are checked by the message of the exception they raise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/sfxSynth.h"

namespace kw {
namespace {

// For texts with a single effect. The EXPECT does not stop the test, so at(0) throws on an empty
// result where [0] would read out of bounds.
sfxEffect only(const std::string& text) {
    auto effects = parseEffects(text, "t.sfx");
    EXPECT_EQ(effects.size(), 1u);
    return effects.at(0);
}

// Counts steps from below zero to zero or above, one per wave for these simple shapes, so the
// count over a stretch divided by its seconds is the frequency. The end must not exceed the size.
int upwardCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0 && s[i] >= 0);
    return n;
}

TEST(sfxSynthTest, lengthLevelAndPitchFollowTheSettings) {
    sfxEffect e = only(
        "effect beep\n"
        "level 0.15\n"
        "layer wave square freq 1000 attack 0.01 sustain 0.2 decay 0.09\n"
        "layer wave triangle at 0.25 freq 500\n"
        "      attack 0.01 sustain 0.1 decay 0.1\n");
    std::vector<float> s = renderEffect(e, 48000);
    // The layer that ends last sets the length: the first ends at 0.3 s, the second at 0.25 + 0.01
    // + 0.1 + 0.1 = 0.46 s.
    EXPECT_EQ(s.size(), static_cast<std::size_t>(0.46 * 48000));
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_FLOAT_EQ(peak, 0.15f);
    // The second layer starts at sample 12000, so these 9600 hold the square wave alone.
    EXPECT_NEAR(upwardCrossings(s, 0, 9600), 200, 2);  // 0.2 s of 1 kHz
    EXPECT_LT(std::fabs(s.back()), 1e-6f);
}

TEST(sfxSynthTest, slidesAndArpeggiosMoveThePitch) {
    std::vector<float> slide = renderEffect(
        only("effect s\nlayer wave saw freq 200 to 800 attack 0.001 sustain 1 decay 0.001\n"), 48000);
    // Compares the first tenth of a second with one near the end, where the slide has almost
    // reached 800 Hz.
    EXPECT_LT(upwardCrossings(slide, 0, 4800), upwardCrossings(slide, 43200, 48000));
    std::vector<float> arp = renderEffect(
        only("effect a\nlayer wave square freq 400 arp 0.1 0 12 attack 0.001 sustain 0.2 decay 0.001\n"),
        48000);
    // The arpeggio moves on every 0.1 s, or 4800 samples: offset 0 gives 400 Hz and 40 waves, then
    // 12 semitones double it to 80.
    EXPECT_NEAR(upwardCrossings(arp, 0, 4800), 40, 2);
    EXPECT_NEAR(upwardCrossings(arp, 4800, 9600), 80, 2);
}

TEST(sfxSynthTest, faultsNameTheProblem) {
    struct bad {
        std::string text, expected;
    } cases[] = {
        {"layer wave square\n", "t.sfx:1: 'layer' before the first effect"},
        {"effect a\nfreq 100\n", "t.sfx:2: settings before the first layer"},
        {"effect a\nlayer wave sine\n", "t.sfx:2: unknown wave 'sine'"},
        {"effect a\nlayer wobble 3\n", "unknown effect setting 'wobble'"},
        {"effect a\nlayer freq high\n", "frequency is not a number: 'high'"},
        {"effect a\nlayer freq 100 to\n", "missing frequency"},
        {"effect a\nlayer attack 0 sustain 0 decay 0\n", "effect 'a': envelope times"},
        {"effect a\nlayer duty 1\n", "duty must lie between 0 and 1"},
        {"effect a\nlayer\neffect a\nlayer\n", "duplicate effect 'a'"},
        {"effect a\n", "effect 'a' has no layer"},
        {"effect a\nlevel 2\nlayer\n", "level must lie in (0, 1]"},
    };
    // An unexpected success leaves "(no error)", which contains none of the expected texts.
    for (const bad& c : cases) {
        std::string error = "(no error)";
        try {
            parseEffects(c.text, "t.sfx");
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace kw
