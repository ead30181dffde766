/*
 * Runs the game without a window on share codes and checks what it prints and how it exits. Codes
 * are encoded on the spot from the shipped level files, so they follow a changed layout or par.
 * One test plays a code to its win and compares a dump from the middle of play with one from after
 * it; the other gives bad arguments and reads the error output.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/headlessBinary.h"
#include "model/levelLayout.h"
#include "model/parTable.h"
#include "model/shareCode.h"

using namespace kw::harnessRun;

namespace {

// The moves listed for a level, or an empty string if it has no line. Level 21 searches for "021
// ", four characters at the start of a line, so substr(4) leaves just the moves.
std::string solutionOf(int level) {
    std::ifstream in(KW_SOURCE_DIR "/tests/app/levelSolutions.txt");
    char number[8];
    std::snprintf(number, sizeof number, "%03d ", level);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(number, 0) == 0) return line.substr(4);
    return {};
}

std::string codeOf(int level, int theme) {
    char path[64];
    std::snprintf(path, sizeof path, KW_SOURCE_DIR "/Levels/lv_%03d", level);
    return kw::levels::encodeShareCode(
        {kw::levels::parseLevelBytes(kw::levels::readWholeFile(path)), theme, kw::levels::parOf(level)});
}

}  // namespace

// Level 21's layout in the water theme, played from its code with level 21's solution: the
// level number is never stored, so only the code can have given the layout.
TEST_F(headlessBinary, aCodePlaysItsLevelToAWinAndKeepsNoProgress) {
    const std::string moves = solutionOf(21);
    // Empty moves would leave --play without its value and let it run into --script, so stop here.
    ASSERT_FALSE(moves.empty());
    // The script on standard input asks for a dump at frame 5, while the level is still being
    // played; the second line shows the state after the win.
    const auto r =
        run("--headless --frames 2400 --code " + codeOf(21, 3) + " --play " + moves + " --script - --dump -",
            "5 dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = lines(r.out);
    ASSERT_EQ(dumps.size(), 2u) << r.out;
    const std::string par = "\"par\":" + std::to_string(kw::levels::parOf(21)) + ",";
    for (const std::string& field : {std::string("\"level\":0,"), std::string("\"levelStyle\":\"water\","),
                                     std::string("\"custom\":true,"), par})
        EXPECT_NE(dumps[0].find(field), std::string::npos) << field << " not in " << dumps[0];
    for (const char* field : {"\"gameState\":\"inactive\",", "\"levelComplete\":true,", "\"custom\":false,"})
        EXPECT_NE(dumps[1].find(field), std::string::npos) << field << " not in " << dumps[1];
    EXPECT_EQ(dumps[1].find("\"screen\":\"none\""), std::string::npos) << "still in the level: " << dumps[1];
    // Progress keys look like level_unlock_021, so no "level_" in the dump means that the win
    // unlocked nothing.
    EXPECT_EQ(dumps[1].find("level_"), std::string::npos) << dumps[1];
}

TEST_F(headlessBinary, aBadCodeExitsWithTwoAndOneLine) {
    std::string typo = codeOf(5, 0);
    // Swaps one character for a digit that surely differs: a 7 becomes 8, anything else 7. The
    // length stays right, so the complaint must be about the typing.
    typo[30] = typo[30] == '7' ? '8' : '7';
    const struct {
        std::string args, message;
    } cases[] = {
        {"--headless --code " + typo, "--code: THAT CODE HAS A TYPING MISTAKE"},
        {"--headless --code 12345", "--code: THAT CODE IS TOO SHORT"},
        {"--headless --code " + codeOf(5, 0) + "U", "--code: 'U' IS NOT IN A LEVEL CODE"},
        {"--headless --code", "--code needs CODE"},
        {"--headless --level 5 --code " + codeOf(5, 0), "--level and --code cannot be combined"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " -> " << r.err;
        EXPECT_EQ(lines(r.err).size(), 1u) << c.args << " -> " << r.err;
    }
}
