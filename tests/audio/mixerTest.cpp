#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/score.h"

namespace kw {
namespace {

std::shared_ptr<const soundAsset> constantClip(float value, int frames) {
    return soundAsset::fromClip("const", std::vector<float>(frames, value));
}

std::vector<float> renderFrames(mixer& m, int frames) {
    std::vector<float> out(frames, 123.0f);  // render must overwrite, not add
    m.render(out.data(), frames);
    return out;
}

// A tune of one bar: a held note, then silence; 120 bpm, 4 steps a beat, so 0.125 s a step.
std::shared_ptr<const soundAsset> shortTune(bool withLoop) {
    std::string text =
        "tempo 120\n"
        "instrument lead square attack 0.001 decay 0.1 sustain 0.5 release 0.05 volume 0.5\n"
        "voice a\n"
        "pattern p\n"
        "a @lead C5:8 .:8 |\n";
    text += withLoop ? "order loop p\n" : "order p\n";
    return soundAsset::fromScore(parseScore(text, "test.score", "t"));
}

TEST(mixerTest, sumsVoicesTimesTheirVolumes) {
    mixer m;
    m.play(constantClip(0.25f, 4800), 1.0f, false);
    m.play(constantClip(0.5f, 4800), 0.5f, false);
    for (float v : renderFrames(m, 256)) EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST(mixerTest, silenceIsExactZeros) {
    mixer m;
    for (float v : renderFrames(m, 64)) EXPECT_EQ(v, 0.0f);  // nothing playing

    const voiceId clip = m.play(constantClip(-0.7f, 48000), 0.0f, true);
    const voiceId tune = m.play(shortTune(true), 0.0f, true);
    for (float v : renderFrames(m, 4096)) ASSERT_EQ(v, 0.0f);
    EXPECT_TRUE(m.isPlaying(clip));
    EXPECT_TRUE(m.isPlaying(tune));
    // Running, but nothing to hear: a device may sleep while time is kept otherwise.
    EXPECT_TRUE(m.hasVoices());
    EXPECT_FALSE(m.audible());
}

TEST(mixerTest, volumeChangesGlideOverOneBufferThenHold) {
    mixer m;
    const voiceId id = m.play(constantClip(0.5f, 48000), 1.0f, false);
    m.setVolume(id, 0.0f);
    EXPECT_TRUE(m.audible()) << "the glide down to 0 is still to be heard";
    std::vector<float> fade = renderFrames(m, 100);
    EXPECT_FALSE(m.audible());
    EXPECT_GT(fade.front(), 0.49f);
    EXPECT_EQ(fade.back(), 0.0f);
    for (std::size_t i = 1; i < fade.size(); ++i) ASSERT_LE(fade[i], fade[i - 1]);
    for (float v : renderFrames(m, 100)) ASSERT_EQ(v, 0.0f);

    m.setVolume(id, 7.0f);  // clamped to full
    EXPECT_TRUE(m.audible());
    renderFrames(m, 100);
    EXPECT_FLOAT_EQ(renderFrames(m, 10)[0], 0.5f);
}

TEST(mixerTest, stoppedVoiceIsSilentOnTheNextBuffer) {
    mixer m;
    const voiceId clip = m.play(constantClip(0.3f, 48000), 1.0f, true);
    const voiceId tune = m.play(shortTune(true), 1.0f, true);
    renderFrames(m, 512);
    m.stop(clip);
    m.stop(tune);
    EXPECT_FALSE(m.isPlaying(clip));
    EXPECT_FALSE(m.isPlaying(tune));
    for (float v : renderFrames(m, 512)) ASSERT_EQ(v, 0.0f);
    m.stop(clip);  // twice, and an id never issued: both ignored
    m.stop(999);
}

TEST(mixerTest, clipEndsAfterItsLastSampleUnlessLooping) {
    mixer m;
    const voiceId once = m.play(constantClip(0.25f, 300), 1.0f, false);
    const voiceId looped = m.play(constantClip(0.5f, 300), 1.0f, true);
    std::vector<float> a = renderFrames(m, 299);
    EXPECT_TRUE(m.isPlaying(once));
    std::vector<float> b = renderFrames(m, 301);
    EXPECT_FALSE(m.isPlaying(once));
    EXPECT_TRUE(m.isPlaying(looped));
    EXPECT_FLOAT_EQ(a[0], 0.75f);
    EXPECT_FLOAT_EQ(b[0], 0.75f);  // the once clip's last sample
    for (std::size_t i = 1; i < b.size(); ++i) ASSERT_FLOAT_EQ(b[i], 0.5f);
}

TEST(mixerTest, hardClipsTheSumAsALastResort) {
    mixer m;
    for (int i = 0; i < 3; ++i) m.play(constantClip(0.5f, 1000), 1.0f, false);
    m.play(constantClip(-0.1f, 1000), 1.0f, false);
    for (float v : renderFrames(m, 64)) ASSERT_EQ(v, 1.0f);
}

TEST(mixerTest, tuneWithoutLoopPointEndsAtItsLengthEvenWhenAskedToLoop) {
    auto tune = shortTune(false);
    ASSERT_FALSE(tune->loops());
    const int length = static_cast<int>(tune->lengthSeconds() * mixer::sampleRate);
    ASSERT_GT(length, 48000 / 4);
    mixer m;
    const voiceId id = m.play(tune, 1.0f, true);
    std::vector<float> sound = renderFrames(m, length - 64);
    EXPECT_TRUE(m.isPlaying(id));
    renderFrames(m, 128);
    EXPECT_FALSE(m.isPlaying(id));
    // The note sounds for its eight steps (one second), then only its release remains.
    float early = 0, late = 0;
    for (int i = 0; i < 48000; ++i) early = std::max(early, std::fabs(sound[i]));
    for (int i = 48000 + 4800; i < length - 64; ++i) late = std::max(late, std::fabs(sound[i]));
    EXPECT_GT(early, 0.05f);
    EXPECT_LT(late, 0.001f);
}

// Nothing heard is made, yet time runs the same: a voice at volume 0, and every voice while the
// mixer is only moved on (no device), ends in the same buffer as one that is heard.
TEST(mixerTest, silentAndSkippedVoicesEndWhenHeardOnesDo) {
    const int tuneLength = static_cast<int>(shortTune(false)->lengthSeconds() * mixer::sampleRate);
    const struct {
        std::shared_ptr<const soundAsset> asset;
        int length;
    } sounds[] = {{shortTune(false), tuneLength}, {constantClip(0.25f, 300), 300}};
    for (const auto& [asset, length] : sounds)
        for (const bool skipped : {false, true}) {
            mixer m;
            const voiceId heard = m.play(asset, 1.0f, false);
            const voiceId silent = m.play(asset, 0.0f, false);
            const auto moveOn = [&](int frames) {
                if (skipped)
                    m.advance(frames);
                else
                    renderFrames(m, frames);
            };
            moveOn(length - 64);
            EXPECT_TRUE(m.isPlaying(heard) && m.isPlaying(silent)) << length << (skipped ? " skipped" : "");
            moveOn(128);
            EXPECT_FALSE(m.isPlaying(heard) || m.isPlaying(silent)) << length << (skipped ? " skipped" : "");
        }
    // A looping voice moved on keeps its place in the loop.
    mixer m;
    const voiceId looped = m.play(soundAsset::fromClip("ramp", {0.1f, 0.2f, 0.3f}), 1.0f, true);
    m.advance(4);
    EXPECT_TRUE(m.isPlaying(looped));
    EXPECT_FLOAT_EQ(renderFrames(m, 1)[0], 0.2f);
}

TEST(mixerTest, loopingTuneKeepsPlaying) {
    mixer m;
    const voiceId id = m.play(shortTune(true), 1.0f, true);
    std::vector<float> out(48000 * 5);
    m.render(out.data(), static_cast<int>(out.size()));
    EXPECT_TRUE(m.isPlaying(id));
    // The note comes back at the start of every two-second pass.
    EXPECT_GT(std::fabs(out[48000 * 4 + 2400]) + std::fabs(out[48000 * 4 + 2401]), 0.01f);
}

TEST(mixerTest, fullMixerGivesTheOldestVoiceAway) {
    mixer m;
    std::vector<voiceId> ids;
    for (int i = 0; i < mixer::maxVoices + 1; ++i)
        ids.push_back(m.play(constantClip(0.01f, 4800), 1.0f, false));
    EXPECT_FALSE(m.isPlaying(ids[0]));
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_TRUE(m.isPlaying(ids[i]));
    EXPECT_THROW(m.play(nullptr, 1.0f, false), std::logic_error);
}

TEST(mixerTest, aClipReportsItsEndInTheBufferThatPlaysItsLastSample) {
    for (int length : {1, 255, 256, 257, 512, 600}) {
        mixer m;
        const voiceId id = m.play(constantClip(0.25f, length), 1.0f, false);
        int buffers = 0;
        while (m.isPlaying(id) && buffers < 10) {
            renderFrames(m, 256);
            ++buffers;
        }
        EXPECT_EQ(buffers, (length + 255) / 256) << "a clip of " << length << " samples";
    }
}

// The game thread plays, stops and asks while the audio thread renders. Run under ThreadSanitizer
// too (`KW_TSAN`), where a data race between the two fails it.
TEST(mixerTest, gameThreadCallsWhileTheAudioThreadRenders) {
    mixer m;
    auto clip = constantClip(0.01f, 2000);
    std::atomic<bool> done{false};
    std::atomic<long> rendered{0};
    std::atomic<bool> outOfRange{false};
    std::thread audio([&] {
        std::vector<float> out(256);
        while (!done) {
            m.render(out.data(), 256);
            if (std::any_of(out.begin(), out.end(), [](float v) { return !(v >= -1.0f && v <= 1.0f); }))
                outOfRange = true;
            rendered += 256;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const voiceId id = m.play(i % 50 == 0 ? shortTune(true) : clip, 0.5f, i % 3 == 0);
        m.setVolume(id, 0.2f);
        if (i % 2) {
            m.stop(id);
            ASSERT_FALSE(m.isPlaying(id))
                << "a stopped voice is stopped at once, whatever the audio thread does";
        }
    }
    // The newest voices: a clip that ends once the audio thread has played it, a loop that does not.
    const voiceId looping = m.play(clip, 0.5f, true);
    const long before = rendered;
    const voiceId once = m.play(clip, 0.5f, false);
    // Playing until the audio thread has played it through: on a busy machine that thread may
    // take the lock for the whole clip before this one gets it back.
    EXPECT_TRUE(m.isPlaying(once) || rendered - before >= 2000 - 2 * 256);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m.isPlaying(once) && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    const long played = rendered - before;
    EXPECT_FALSE(m.isPlaying(once));
    EXPECT_GE(played, 2000 - 2 * 256) << "ended before the audio thread could have played it";
    EXPECT_TRUE(m.isPlaying(looping));
    done = true;
    audio.join();
    EXPECT_FALSE(outOfRange);
}

}  // namespace
}  // namespace kw
