/*
 * Checks the sounds the game ships with: that the library holds just the listed names, and that
 * each sound has a fitting level and length. Effects and tunes are rendered whole and measured by
 * peak for headroom and by root mean square for audibility. The last test plays the success tune
 * through a mixer to see when it really ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/mixer.h"
#include "platform/audio/renderAudio.h"
#include "platform/audio/soundLibrary.h"

namespace kw {
namespace {

// Together with tuneNames this is the full content of the library, so a sound added or removed
// there must be changed here too.
const std::vector<std::string> effectNames = {"rockSlide", "rockThud", "walk1", "walk2",    "walk3",
                                              "kick",      "dig",      "pop",   "confetti", "twinkle",
                                              "button",    "error",    "click"};
const std::vector<std::string> tuneNames = {"title", "caves",  "space",   "egypt",
                                            "water", "spooky", "success", "gameComplete"};

float peakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The root mean square, a measure of loudness over the whole stretch where the peak shows a single
// sample. Empty input gives 0 and avoids a division by zero.
double rmsOf(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

TEST(soundContentTest, libraryHoldsExactlyTheGamesSounds) {
    std::vector<std::string> expected = effectNames;
    expected.insert(expected.end(), tuneNames.begin(), tuneNames.end());
    // The library gives its names in sorted order, so the joined lists must be sorted before
    // comparing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sounds().names(), expected);
    for (const std::string& name : effectNames) EXPECT_FALSE(sounds().get(name)->isScore()) << name;
    for (const std::string& name : tuneNames) EXPECT_TRUE(sounds().get(name)->isScore()) << name;
    try {
        sounds().get("fanfare");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unknown sound: fanfare");
    }
}

// Every effect is short, audible and leaves room for three of them over a tune.
TEST(soundContentTest, effectsAreAudibleShortAndWithinTheirHeadroom) {
    for (const std::string& name : effectNames) {
        auto asset = sounds().get(name);
        std::vector<float> s = renderSound(asset);
        EXPECT_GT(rmsOf(s), 0.005) << name;
        EXPECT_LE(peakOf(s), effectPeakLimit) << name;
        EXPECT_GT(asset->lengthSeconds(), 0.01) << name;
        EXPECT_LE(asset->lengthSeconds(), 2.0) << name;
        EXPECT_LT(std::fabs(s.back()), 0.001f) << name << " ends with a click";
    }
    // Three effects and a tune, all at their peaks at once, still add up to less than full scale,
    // so the mixer does not have to clip them.
    EXPECT_LT(musicPeakLimit + 3 * effectPeakLimit, 1.0f);
}

// One pass of each tune: audible in every part, below the music headroom, of a real length.
TEST(soundContentTest, tunesAreAudibleWithinTheirHeadroomAndOfMusicalLength) {
    for (const std::string& name : tuneNames) {
        auto asset = sounds().get(name);
        std::vector<float> s = renderSound(asset);
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_LE(peakOf(s), musicPeakLimit) << name;
        const std::size_t second = mixer::sampleRate;
        // Goes through the tune in whole seconds, so a gap cannot hide in a loud average. A tune
        // that does not loop is let off its last second, where it may fade out.
        for (std::size_t at = 0; at + second <= s.size() - (asset->loops() ? 0 : second); at += second)
            EXPECT_GT(rmsOf({s.begin() + at, s.begin() + at + second}), 0.01)
                << name << " silent at " << at / second << " s";
        const score& tune = *asset->tune();
        // The bar limits below hold for looping tunes only; the success tune is bounded in seconds
        // by the next test.
        const int bars = tune.totalSteps() / tune.stepsPerBar;
        if (asset->loops()) {
            EXPECT_GE(bars, 16) << name;
            EXPECT_LE(bars, 64) << name;
            EXPECT_GE(tune.voiceNames.size(), 3u) << name << ": melody, bass and drums";
        }
    }
}

TEST(soundContentTest, onlyTheSuccessTuneEndsAndItEndsWithinSixSeconds) {
    for (const std::string& name : tuneNames)
        EXPECT_EQ(sounds().get(name)->loops(), name != "success") << name;
    auto success = sounds().get("success");
    mixer m;
    // Asks for a loop on purpose: a tune without a loop point must end all the same.
    const voiceId id = m.play(success, 1.0f, true);
    std::vector<float> out(1024);
    int frames = 0;
    // The limit of ten seconds keeps a tune that never ends from hanging the test; the check for
    // six then fails.
    while (m.isPlaying(id) && frames < 10 * mixer::sampleRate) {
        m.render(out.data(), 1024);
        frames += 1024;
    }
    EXPECT_LE(frames, 6 * mixer::sampleRate);
    // Time is counted in whole buffers, so it may run past the tune's length by up to 1024 frames.
    EXPECT_NEAR(frames / double(mixer::sampleRate), success->lengthSeconds(), 1024.0 / mixer::sampleRate);
}

}  // namespace
}  // namespace kw
