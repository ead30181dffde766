#pragma once
#include <array>

namespace kw {

// The nine chapters: their levels, their theme (a game::levelStyles value) and their titles.
inline constexpr int numChapters = 9;

struct chapterTable {
    enum column { firstLevel = 0, lastLevel = 1, theme = 2 };
    static const std::array<std::array<int, 3>, numChapters> chapterInfo;
    static const std::array<const char*, numChapters> chapterNumbers;
    static const std::array<const char*, numChapters> chapterNames;
};

}  // namespace kw
