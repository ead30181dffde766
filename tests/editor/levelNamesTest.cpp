/*
 * Checks the name given to a new level and the order in which names are listed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/levelNames.h"

namespace kw {
namespace {

TEST(levelNames, aNewLevelTakesTheFirstFreeNumber) {
    EXPECT_EQ(freeLevelName({}), "LEVEL 1");
    // The gap at 2 is filled before 4 is used, and a name without a number does not count.
    EXPECT_EQ(freeLevelName({"LEVEL 1", "LEVEL 3", "CAVE"}), "LEVEL 2");
    EXPECT_EQ(freeLevelName({"LEVEL 2", "LEVEL 1"}), "LEVEL 3");
}

TEST(levelNames, numbersInNamesSortAsNumbers) {
    std::vector<std::string> names{"LEVEL 10", "b", "LEVEL 9", "LEVEL 009", "A2", "LEVEL", "A10", "LEVEL 1"};
    std::sort(names.begin(), names.end(), namesInOrder);
    // Equal numbers still need a fixed order: 009 comes before 9.
    EXPECT_EQ(names, (std::vector<std::string>{"A2", "A10", "LEVEL", "LEVEL 1", "LEVEL 009", "LEVEL 9",
                                               "LEVEL 10", "b"}));
}

}  // namespace
}  // namespace kw
