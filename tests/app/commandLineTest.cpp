/*
 * Checks parseCommandLine on whole command lines, written as one string and split by words. The
 * first test reads parsed options back one by one, the second tries the limits of the value
 * ranges, and the third expects refusals with a status and a message. The last two run from
 * tables, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commandLine.h"

using namespace kw;

namespace {

// Splits at spaces only, with no quoting, so a test line cannot hold an argument that contains a
// space.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::string w;
    for (char c : line) {
        if (c == ' ') {
            // Runs of spaces give no empty words: "a  b" becomes "a" and "b". The exchange hands
            // over the word and leaves w empty for the next one.
            if (!w.empty()) out.push_back(std::exchange(w, {}));
        } else {
            w += c;
        }
    }
    // The last word has no space after it to push it out.
    if (!w.empty()) out.push_back(w);
    return out;
}

}  // namespace

TEST(commandLine, goodLinesFillTheOptions) {
    {
        // An empty line is valid and means the ordinary game.
        const auto r = parseCommandLine({});
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.options.mode, runMode::game);
    }
    {
        // The string pieces join into one line, so each piece but the last must end in a space or
        // two words would run together.
        const auto r =
            parseCommandLine(words("--headless --frames 120 --seed 7 --aspect 1.5 --store s.txt --set "
                                   "gfx_style=0 --set music_vol=-3 "
                                   "--level 12 --script - --play LRUDS --dump out.json --screenshot 5:a.png "
                                   "--screenshot 0:b.png --resources lv"));
        ASSERT_TRUE(r.ok()) << r.message;
        const commandLine& c = r.options;
        EXPECT_EQ(c.mode, runMode::headless);
        EXPECT_EQ(c.frames, 120);
        EXPECT_EQ(c.seed, 7u);
        EXPECT_FLOAT_EQ(c.aspect, 1.5f);
        EXPECT_EQ(c.storePath, "s.txt");
        // Repeated --set options add up in the order given, and a value may be negative.
        ASSERT_EQ(c.settings.size(), 2u);
        EXPECT_EQ(c.settings[0].key, "gfx_style");
        EXPECT_EQ(c.settings[0].value, 0);
        EXPECT_EQ(c.settings[1].key, "music_vol");
        EXPECT_EQ(c.settings[1].value, -3);
        EXPECT_EQ(c.level, 12);
        // A lone dash is accepted as a value here, not taken for an option.
        EXPECT_EQ(c.scriptPath, "-");
        EXPECT_EQ(c.playMoves, "LRUDS");
        EXPECT_EQ(c.dumpPath, "out.json");
        // Screenshots keep the order of the line, not of their frames: 5 stays ahead of 0. Both
        // lie below the 120 frames asked for.
        ASSERT_EQ(c.screenshots.size(), 2u);
        EXPECT_EQ(c.screenshots[0].frame, 5);
        EXPECT_EQ(c.screenshots[0].path, "a.png");
        EXPECT_EQ(c.screenshots[1].frame, 0);
        EXPECT_EQ(c.screenshots[1].path, "b.png");
        EXPECT_EQ(c.resourcesDir, "lv");
    }
    {
        // The mode option may come after the options that need it.
        const auto r = parseCommandLine(words("--frames 3 --headless"));
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(r.options.frames, 3);
    }
    {
        // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value; one more is refused in the
        // table of bad lines. The line also shows that --seed works without --headless.
        const auto r = parseCommandLine(words("--fullscreen --seed 4294967295 --verbose"));
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_TRUE(r.options.fullscreen);
        EXPECT_EQ(r.options.seed, 4294967295u);
    }
    {
        const auto r = parseCommandLine(words("--render-audio title out.wav"));
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(r.options.mode, runMode::renderAudio);
        // toolArgs starts with the option itself, so a name and a file make three entries.
        EXPECT_EQ(r.options.toolArgs, (std::vector<std::string>{"--render-audio", "title", "out.wav"}));
    }
    {
        const auto r = parseCommandLine(words("--export-sprites sheets"));
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(r.options.toolArgs, (std::vector<std::string>{"--export-sprites", "sheets"}));
    }
    // The word list stands alone, without an output file: the option and its one argument make two
    // entries.
    EXPECT_EQ(parseCommandLine(words("--render-audio list")).options.toolArgs.size(), 2u);
    // Help wins over another mode on the same line instead of clashing with it.
    EXPECT_EQ(parseCommandLine(words("--headless --help")).options.mode, runMode::help);
}

// Both ends of a range belong to it. Ten frames are numbered 0 to 9, so a screenshot at 9 is the
// last that fits. The aspects can be compared with == because 0.25 and 8 are exact in binary.
TEST(commandLine, theEndsOfEveryRangeAreAccepted) {
    const struct {
        const char* line;
        // A plain function pointer is enough because the lambdas capture nothing.
        bool (*holds)(const commandLine&);
    } cases[] = {
        {"--headless --level 1", [](const commandLine& c) { return c.level == 1; }},
        {"--headless --level 100", [](const commandLine& c) { return c.level == 100; }},
        {"--headless --aspect 0.25", [](const commandLine& c) { return c.aspect == 0.25f; }},
        {"--headless --aspect 8", [](const commandLine& c) { return c.aspect == 8.0f; }},
        {"--headless --frames 0", [](const commandLine& c) { return c.frames == 0; }},
        {"--headless --seed 0", [](const commandLine& c) { return c.seed == 0u; }},
        {"--headless --frames 10 --screenshot 9:a.png",
         [](const commandLine& c) { return c.screenshots[0].frame == 9; }},
        {"--headless --set a=-2147483648",
         [](const commandLine& c) { return c.settings[0].value == -2147483648; }},
        {"--headless --set a=2147483647",
         [](const commandLine& c) { return c.settings[0].value == 2147483647; }},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(words(c.line));
        // A refused line must stop the test here: some of the checks read settings[0] or
        // screenshots[0], which may not exist then.
        ASSERT_TRUE(r.ok()) << c.line << " -> " << r.message;
        EXPECT_TRUE(c.holds(r.options)) << c.line;
    }
}

// Many rows sit just outside a limit that the test above accepts: level 0 and 101, seed
// 4294967296, and screenshot frame 10 of 10. Others cover a missing value, where a following
// option such as --seed is not swallowed as the value, a repeated option, and options that do not
// go together. nan has a row of its own because it compares as neither below nor above a limit.
TEST(commandLine, badLinesExitWithTwoAndNameTheProblem) {
    const struct {
        const char* line;
        // Only a part of the expected message, so a row can give just the piece that matters, such
        // as "not '-1'".
        const char* message;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"stray", "unexpected argument 'stray'"},
        {"--headless --frames", "--frames needs N"},
        {"--headless --frames --seed 3", "--frames needs N"},
        {"--headless --frames ten", "--frames wants a whole number of frames, not 'ten'"},
        {"--headless --frames -1", "not '-1'"},
        {"--headless --frames 3 --frames 4", "--frames given twice"},
        {"--headless --seed 4294967296", "--seed wants"},
        {"--headless --aspect 0", "--aspect wants a width/height ratio from 0.25 to 8, not '0'"},
        {"--headless --aspect nan", "--aspect wants"},
        {"--headless --set gfx_style", "--set wants KEY=VALUE"},
        {"--headless --set =3", "--set wants KEY=VALUE"},
        {"--headless --set a-b=3", "--set wants KEY=VALUE"},
        {"--headless --set a=3.5", "--set wants KEY=VALUE"},
        {"--headless --set a=99999999999", "--set wants KEY=VALUE"},
        {"--headless --level 0", "--level wants a level number from 1 to 100, not '0'"},
        {"--headless --level 101", "--level wants"},
        {"--headless --play LRX", "--play wants moves made of the letters L R U D S, not 'LRX'"},
        {"--headless --screenshot 5", "--screenshot wants FRAME:FILE.png, not '5'"},
        {"--headless --screenshot x:a.png", "--screenshot wants"},
        {"--headless --screenshot 3:", "--screenshot wants"},
        {"--headless --frames 10 --screenshot 10:a.png", "--screenshot frame 10 is past the last frame"},
        {"--aspect 1.5", "--aspect needs --headless"},
        {"--play LR", "--play needs --headless"},
        {"--headless --fullscreen", "--fullscreen cannot be used with --headless"},
        {"--export-sprites out --seed 3", "--seed cannot be used with --export-sprites"},
        {"--headless --export-sprites out", "--headless and --export-sprites cannot be combined"},
        {"--render-audio title", "--render-audio wants NAME OUT.wav, or list"},
        {"--render-audio", "--render-audio needs NAME OUT.wav | list"},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(words(c.line));
        // These are EXPECT checks, so one bad row is reported and the remaining rows still run;
        // the line is printed to tell which row it was.
        EXPECT_EQ(r.exitStatus, 2) << c.line;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.line << " -> " << r.message;
        // The message must stay on a single line, even where it quotes the argument.
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << c.line;
    }
}
