#include <gtest/gtest.h>

#include <string>

#include "playfield/modelPosition.h"

namespace kw {
namespace {

// The hint's start position comes from the level's bytes; bytes that are no level give a board
// with no characters, never an exception (the web build cannot catch one).
TEST(levelBytesBoard, bytesThatAreNoLevelGiveNoCharacters) {
    std::string level(88, '\0');
    level[0] = 7;  // Kesta
    level[1] = 2;  // a monster
    struct badCase {
        const char* what;
        std::string bytes;
    };
    std::string badCode = level, threeSisters = level;
    badCode[40] = 9;
    threeSisters[5] = threeSisters[6] = 8;
    for (const badCase& c : {badCase{"too short", level.substr(0, 87)}, badCase{"a code above 8", badCode},
                             badCase{"three characters", threeSisters}})
        EXPECT_EQ(boardOfLevelBytes(c.bytes).playerCount, 0) << c.what;
    EXPECT_EQ(boardOfLevelBytes(level).playerCount, 1);
}

}  // namespace
}  // namespace kw
