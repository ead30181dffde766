/*
 * Parses small scores from text and checks the resulting patterns, order list, timing and error
 * messages, then renders one through the player. The cases share a header that sets the tempo,
 * instruments and voices, and each adds its own patterns and order. Patterns become one event per
 * step and voice, which is why the checks index events by step number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/audio/musicPlayer.h"
#include "platform/audio/score.h"

namespace kw {
namespace {

// At 150 beats a minute and 2 steps a beat, a step lasts 60 / 150 / 2 = 0.2 s, and a bar of 8
// steps 1.6 s.
const std::string header =
    "tempo 150\n"
    "steps 2\n"
    "bar 8\n"
    "instrument lead square decay 0.2 sustain 0.5 release 0.02\n"
    "instrument k triangle note C2 decay 0.1 sustain 0 release 0.02\n"
    "voice mel\n"
    "voice drum\n";

// Returns the parser's message, or a text that matches none of the expected faults when parsing
// succeeds. An exception that is not a runtime_error passes through and fails the test.
std::string errorOf(const std::string& text) {
    try {
        parseScore(text, "t.score", "t");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(scoreTest, notesLengthsRestsAndInstrumentTokens) {
    score s = parseScore(header +
                             "pattern a\n"
                             "mel @lead C4:3 - .:2 Eb5 F#3 |\n"
                             "drum k . k:2 . . k - |\n"
                             "pattern b\n"
                             "mel @lead A4:8 |\n"
                             "pattern c\n"
                             "mel @lead ( C4 ( D4 )*2 )*2 E4 . |\n"
                             "order a loop b+2 a*2\n",
                         "t.score", "t");
    using k = scoreEvent::kind;
    // Traced by step: C4:3 is a note and two holds, the dash a third hold, .:2 a rest and a hold,
    // then two notes of one step, eight in all.
    const auto& mel = s.patterns[0].voices[0];
    ASSERT_EQ(mel.size(), 8u);
    const k kinds[] = {k::note, k::hold, k::hold, k::hold, k::rest, k::hold, k::note, k::note};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(mel[i].what, kinds[i]) << i;
    EXPECT_EQ(mel[0].midi, 60);
    EXPECT_EQ(mel[6].midi, 75);
    EXPECT_EQ(mel[7].midi, 54);
    // Voices are indexed in the order the header declares them, so drum is 1. Its token k names an
    // instrument with its own note C2, which is MIDI 36.
    const auto& drum = s.patterns[0].voices[1];
    EXPECT_TRUE(drum[0].fixedPitch);
    EXPECT_EQ(drum[0].midi, 36);
    EXPECT_EQ(drum[0].instrumentIndex, 1);
    // A voice left out of a pattern falls silent there.
    EXPECT_EQ(s.patterns[1].voices[1][0].what, k::rest);
    // Groups repeat: C D D C D D E.
    const int expanded[] = {60, 62, 62, 60, 62, 62, 64};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.patterns[2].voices[0][i].midi, expanded[i]) << i;

    // "a loop b+2 a*2" unfolds to a, b two semitones up, a, a. The loop point is the entry after
    // the word, index 1. Four bars of 8 steps make 32 steps, and at 0.2 s each 6.4 s.
    ASSERT_EQ(s.order.size(), 4u);
    EXPECT_EQ(s.order[1].transpose, 2);
    EXPECT_EQ(s.order[3].pattern, 0);
    EXPECT_EQ(s.loopStart, 1);
    EXPECT_EQ(s.totalSteps(), 32);
    EXPECT_DOUBLE_EQ(s.stepSeconds(), 0.2);
    EXPECT_DOUBLE_EQ(s.passSeconds(), 6.4);
}

TEST(scoreTest, faultsNameTheProblem) {
    // Each body follows the shared header, which matters for the counts: its two voices and three
    // more make five, over the limit of 4. C9 is MIDI 120, so a+12 would reach 132, beyond the top
    // note 127.
    struct bad {
        std::string body, expected;
    } cases[] = {
        {"pattern a\nmel @lead C4:7 |\norder a\n", "bar of 7 steps, expected 8"},
        {"pattern a\nmel C4:8 |\norder a\n", "before any @instrument"},
        {"pattern a\nmel @lead C4:8 | C4:4\norder a\n", "voice 'mel' ends with a bar of 4 steps"},
        {"pattern a\nmel @bass C4:8\norder a\n", "unknown instrument 'bass'"},
        {"pattern a\nmel @lead H4:8\norder a\n", "not a note, rest, hold or instrument: 'H4:8'"},
        {"pattern a\nmel @lead C4:8\ndrum k:4\norder a\n", "voice 'drum' has 4 steps, expected 8"},
        {"pattern a\nmel @lead C4:8\norder b\n", "unknown pattern 'b'"},
        {"pattern a\nmel @lead C4:8\norder a loop\n", "'loop' at the end"},
        {"pattern a\nmel @lead C9:8\norder a+12\n", "out of range"},
        {"pattern a\nmel @lead C4:8\n", "no order list"},
        {"pattern a\nbass @lead C4:8\norder a\n", "unknown voice 'bass'"},
        {"voice a\nvoice b\nvoice c\npattern a\nmel @lead C4:8\norder a\n", "at most 4 voices"},
        {"instrument x sine\n", "unknown wave 'sine'"},
        {"tempo fast\n", "tempo is not a number"},
        {"pattern a\nmel @lead ( C4:8 |\norder a\n", "'(' without ')'"},
        {"pattern a\nmel @lead ( C4:4 )*x |\norder a\n", "bad group end ')*x'"},
    };
    for (const bad& c : cases) {
        const std::string error = errorOf(header + c.body);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.body << " gave: " << error;
        // The message must also begin with the file name passed to the parser.
        EXPECT_EQ(error.rfind("t.score", 0), 0u) << error;
    }
}

// A note written at step n starts sounding n steps into the tune, to the sample.
TEST(scoreTest, playerStartsNotesOnTheirSteps) {
    auto s = std::make_shared<const score>(parseScore(header + "pattern a\n"
                                                               "mel . . . @lead A4:5 |\n"
                                                               "order a\n",
                                                      "t.score", "t"));
    musicPlayer player(s, false, 48000);
    std::vector<float> out(48000 * 2);
    // Two buffers of one second: the note starts in the first, and the tune ends at 1.62 s, in the
    // second.
    player.render(out.data(), 48000);
    player.render(out.data() + 48000, 48000);
    const int onset = 3 * 9600;  // three steps of 0.2 s
    for (int i = 0; i < onset; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_GT(std::fabs(out[onset + 100]), 0.01f);
    EXPECT_TRUE(player.finished());  // 1.6 s of steps and a 0.02 s release
}

}  // namespace
}  // namespace kw
