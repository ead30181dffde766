/*
 * Checks the level layout's two written forms, text rows and raw bytes, against each other, and
 * the errors for input that is neither. One sample level holding all eight piece codes is parsed,
 * written as bytes and read back through the call that tells the forms apart, so a wrong cell code
 * or order shows in either direction. The error cases damage that same sample at computed offsets.
 */
#include <gtest/gtest.h>

#include "model/levelLayout.h"

namespace kw::levels {
namespace {

// A row takes 12 characters here, 11 cells and the line end, so cell (x, y) is at offset 12 * y +
// x. The error cases below rely on that.
const char* everyPiece =
    "..........K\n"
    ".H.M.O.%.#.\n"
    ".G.......W.\n"
    "...........\n"
    "...........\n"
    "...........\n"
    "...........\n"
    "###########\n";

TEST(levelLayout, textAndBytesRoundTrip) {
    const levelLayout level = parseLevelText(everyPiece);
    EXPECT_EQ(level.at(10, 0), cellCode::kesta);
    EXPECT_EQ(level.at(9, 2), cellCode::wenna);
    const std::string bytes = formatLevelBytes(level);
    ASSERT_EQ(bytes.size(), 88u);
    // Byte i is column i mod 11 of row i div 11, holding the cell code itself.
    EXPECT_EQ(bytes[10], 7);
    EXPECT_EQ(bytes[11 + 1], 1);
    EXPECT_EQ(bytes[11 + 3], 2);
    EXPECT_EQ(bytes[11 + 5], 3);
    EXPECT_EQ(bytes[11 + 7], 4);
    EXPECT_EQ(bytes[11 + 9], 5);
    EXPECT_EQ(bytes[22 + 1], 6);
    EXPECT_EQ(bytes[22 + 9], 8);
    EXPECT_TRUE(looksBinary(bytes));
    EXPECT_FALSE(looksBinary(everyPiece));
    EXPECT_EQ(parseLevelData(bytes), level);
    EXPECT_EQ(formatLevelText(parseLevelData(bytes)), everyPiece);
}

TEST(levelLayout, acceptsWindowsLineEndsAndExtraBytes) {
    std::string crlf;
    for (char c : std::string(everyPiece)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(parseLevelText(crlf), parseLevelText(everyPiece));
    // The game ignores bytes after the 88th.
    EXPECT_EQ(parseLevelBytes(formatLevelBytes(parseLevelText(everyPiece)) + "junk"),
              parseLevelText(everyPiece));
}

TEST(levelLayout, errorsNameThePlace) {
    struct badCase {
        std::string text;
        std::string message;
    };
    std::string badChar = everyPiece;
    badChar[12 * 3 + 6] = 'x';
    std::string shortLine = everyPiece;
    shortLine.erase(12 * 4 + 3, 1);
    std::string longLine = everyPiece;
    longLine.insert(12 * 5 + 2, ".");
    const badCase cases[] = {
        {badChar, "line 4, column 7: 'x' is not a level character"},
        {shortLine, "line 5, column 11: the line has 10 characters"},
        {longLine, "line 6, column 12: the line has 12 characters"},
        {std::string(everyPiece).substr(0, 12 * 6), "line 7: the level ends after 6 lines"},
        {std::string(everyPiece) + "...\n", "line 9: a level has only 8 lines"},
    };
    for (const badCase& c : cases) {
        try {
            parseLevelText(c.text);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const levelFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(parseLevelBytes(std::string(87, '\0')), levelFormatError);
    std::string code9(88, '\0');
    // 40 is 3 * 11 + 7, reported from 1 as row 4, column 8. The highest code in use is 8, so 9 is
    // the first bad one.
    code9[40] = 9;
    try {
        parseLevelBytes(code9);
        ADD_FAILURE() << "accepted code 9";
    } catch (const levelFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("byte 40 (row 4, column 8): code 9"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace kw::levels
