/*
 * Runs short harness scripts through parseHarnessScript and looks only at what comes back, so no
 * game or world is started. The first test feeds one well-formed script and reads the commands by
 * index, which checks fields, line numbers and sorting together. The second feeds malformed
 * scripts one by one and requires a scriptError whose text gives the source name, the line and the
 * problem.
 */
#include <gtest/gtest.h>

#include <string>

#include "harness/harnessScript.h"

using namespace kw;

// The lines are deliberately out of order: "10 dump" stands before the frame 0 lines yet must come
// back last. Sorting has to be stable, since a frame's commands take effect in the order written.
TEST(harnessScript, readsEveryCommandInFrameOrder) {
    const auto commands = parseHarnessScript(
        "# a comment\n"
        "\n"
        "10 dump\n"
        "0 key left down\n"
        "0 key fire up\n"
        "  2   move -0.5 1  \n"
        "3 tap 4 7\n"
        "3 press 12.5 100\n"
        "4 release\n"
        "5 nav submit\n"
        "6 quit",
        "s.txt");
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].op, scriptOp::key);
    EXPECT_EQ(commands[0].button, gameButton::left);
    EXPECT_TRUE(commands[0].down);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[1].button, gameButton::fire);
    EXPECT_FALSE(commands[1].down);
    EXPECT_EQ(commands[2].op, scriptOp::move);
    EXPECT_EQ(commands[2].value, (vec2{-0.5f, 1}));
    EXPECT_EQ(commands[3].op, scriptOp::tap);
    EXPECT_EQ(commands[3].col, 4);
    EXPECT_EQ(commands[3].row, 7);
    EXPECT_EQ(commands[4].op, scriptOp::press);  // same frame as the tap: file order kept
    EXPECT_EQ(commands[4].value, (vec2{12.5f, 100}));
    EXPECT_EQ(commands[5].op, scriptOp::release);
    EXPECT_EQ(commands[6].nav, uiCommand::submit);
    EXPECT_EQ(commands[7].op, scriptOp::quit);
    EXPECT_EQ(commands[8].op, scriptOp::dump);
    EXPECT_EQ(commands[8].frame, 10);
}

// Range cases sit just outside the limits or far beyond: -10001 is one below the lowest tap cell,
// while 2147483647 and 3e38 fit an int and a float and are refused by the range alone.
TEST(harnessScript, aBadLineIsNamedWithItsNumber) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0 dump\nx dump", "s:2: a line starts with a frame number, not 'x'"},
        {"-1 dump", "s:1: a line starts with a frame number"},
        {"5", "s:1: frame 5 has no command"},
        {"1 jump", "s:1: unknown command 'jump'"},
        {"1 key left", "s:1: 'key' wants left|right|up|down|fire|pause|hint and down|up"},
        {"1 key jump down", "s:1: 'key' wants"},
        {"1 key left sideways", "s:1: 'key' wants"},
        {"1 move 2 0", "s:1: 'move' wants X Y, each from -1 to 1"},
        {"1 move a b", "s:1: 'move' wants"},
        {"1 tap 1.5 2", "s:1: 'tap' wants whole numbers COL ROW"},
        {"1 press 3", "s:1: 'press' wants PX PY"},
        {"1 tap 5 2147483647", "s:1: 'tap' wants whole numbers COL ROW from -10000 to 10000"},
        {"1 tap -10001 0", "s:1: 'tap' wants whole numbers COL ROW from -10000 to 10000"},
        {"1 press 3e38 100", "s:1: 'press' wants pixel coordinates PX PY from -1000000 to 1000000"},
        {"1 press 0 -1000001", "s:1: 'press' wants pixel coordinates PX PY from -1000000 to 1000000"},
        {"1 release now", "s:1: 'release' wants no arguments"},
        {"1 nav sideways", "s:1: 'nav' wants up|down|left|right|submit|back"},
        {"1 hint now", "s:1: 'hint' wants no arguments"},
        {"\n\n1 dump 3", "s:3: 'dump' wants no arguments"},
        {"1 rawkey qq down", "s:1: 'rawkey' wants a key name"},
        {"1 rawkey left held", "s:1: 'rawkey' wants"},
        {"1 pad one a down", "s:1: 'pad' wants a whole number device id, not 'one'"},
        {"1 pad 0 trigger down", "s:1: 'pad' wants N, a button name"},
        {"1 axis 0 leftX 1.5", "s:1: 'axis' wants N, an axis"},
        {"1 axis 0 leftX nan", "s:1: 'axis' wants"},
        {"1 unplug", "s:1: 'unplug' wants N"},
        {"1 pointer -1 hover 3 4", "s:1: 'pointer' wants ID, down|move|up"},
        {"1 pointer 99999999999 down 3 4", "s:1: 'pointer' wants a whole number device id"},
        {"1 pointer 2 down 3 2e6", "s:1: 'pointer' wants"},
        {"1 releaseall now", "s:1: 'releaseall' wants no arguments"},
        {"1 paste", "s:1: 'paste' wants TEXT"},
        {"1 paste two words", "s:1: 'paste' wants TEXT"},
        {"1 paste AB%4", "s:1: 'paste' wants TEXT"},
        {"1 paste %G0", "s:1: 'paste' wants TEXT"},
    };
    for (const auto& c : cases) {
        try {
            parseHarnessScript(c.text, "s");
            // Reached only when the parser accepts the text; the loop then goes on, so one run
            // reports every bad case.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const scriptError& e) {
            // A substring match, so a case may list just the start of a long message, such as
            // "s:1: 'key' wants".
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.text << " -> " << e.what();
        }
    }
}
