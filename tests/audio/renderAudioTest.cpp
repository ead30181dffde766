/*
 * Drives the audio rendering command in-process and checks its status, its printed output and the
 * WAV file it writes. The file's header is read back field by field, and its size is compared with
 * a fresh rendering of the same sound.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/renderAudio.h"
#include "platform/audio/soundLibrary.h"

namespace kw {
namespace {

// Reads four bytes, lowest first. The unsigned char casts keep bytes from 0x80 up from spreading
// their sign into the higher bits. The caller must make sure that at + 3 is inside the string.
std::uint32_t read32(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
           static_cast<unsigned char>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

TEST(renderAudioTest, writesOneSoundAsWav) {
    // The process id keeps test runs at the same time from writing each other's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("kw_render_" + std::to_string(getpid()) + ".wav");
    ASSERT_EQ(renderAudioCommand({"--render-audio", "kick", path.string()}), 0);
    std::ifstream f(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // The fixed offsets below all lie in the 44-byte header, so a shorter file must end the test
    // here.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    // Two-byte fields are read as four bytes and masked to the lower half.
    EXPECT_EQ(read32(b, 20) & 0xffff, 1u);  // PCM
    EXPECT_EQ(read32(b, 22) & 0xffff, 1u);  // mono
    EXPECT_EQ(read32(b, 24), 48000u);
    EXPECT_EQ(read32(b, 34) & 0xffff, 16u);
    const std::size_t frames = renderSound(sounds().get("kick")).size();
    // One channel of 16-bit samples takes two bytes a frame.
    EXPECT_EQ(read32(b, 40), frames * 2);
    EXPECT_EQ(b.size(), 44 + frames * 2);
}

TEST(renderAudioTest, listPrintsEveryNameOnItsOwnLine) {
    testing::internal::CaptureStdout();
    const int status = renderAudioCommand({"list"});
    // Pushes out text still buffered in stdio before the capture is read.
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    std::string expected;
    for (const std::string& name : sounds().names()) expected += name + "\n";
    EXPECT_EQ(out, expected);
}

TEST(renderAudioTest, badRequestsGiveStatusTwoAndOneLine) {
    struct bad {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--render-audio", "nope", "/tmp/x.wav"}, "unknown sound: nope"},
        {{"--render-audio", "kick", "/nonexistent-dir/x.wav"}, "cannot write /nonexistent-dir/x.wav"},
        {{"--render-audio"}, "needs a sound and a file"},
    };
    for (const bad& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(renderAudioCommand(c.args), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

}  // namespace
}  // namespace kw
