/*
 * Holds a fixed table of level ranges and a lookup from a level number to its row. The lookup
 * relies on the rows being in ascending order without gaps, since it compares only the last level
 * of each.
 */
#pragma once
// The chapters as level select shows them: which levels each holds and the theme they are played in.

#include <array>
#include <string_view>

namespace kw::levels {

struct chapterInfo {
    int number;
    int firstLevel;
    int lastLevel;
    std::string_view theme;
};

inline constexpr std::array<chapterInfo, 9> chapters{{{1, 1, 20, "caves"},
                                                      {2, 21, 25, "space"},
                                                      {3, 26, 30, "egypt"},
                                                      {4, 31, 45, "space"},
                                                      {5, 46, 60, "egypt"},
                                                      {6, 61, 70, "water"},
                                                      {7, 71, 80, "spooky"},
                                                      {8, 81, 90, "water"},
                                                      {9, 91, 100, "spooky"}}};

inline constexpr int shippedLevels = 100;

// Takes the first chapter that ends at or after the level: 27 is past 20 and 25 but not 30, so it
// gives chapter 3. Numbers below 1 give the first chapter, and those above 100 the last.
inline const chapterInfo& chapterOf(int level) {
    for (const chapterInfo& c : chapters)
        if (level <= c.lastLevel) return c;
    return chapters.back();
}

}  // namespace kw::levels
