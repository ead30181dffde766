/*
 * Holds the chapters' level ranges, themes and titles in parallel tables read with one index:
 * entry 3 is levels 31 to 45, theme 1, "Chapter Four", "Together Again".
 */
#include "frontend/chapterTable.h"

namespace kw {

// Themes: caves 0, space 1, egypt 2, water 3, spooky 4.
const std::array<std::array<int, 3>, numChapters> chapterTable::chapterInfo = {{
    {1, 20, 0},
    {21, 25, 1},
    {26, 30, 2},
    {31, 45, 1},
    {46, 60, 2},
    {61, 70, 3},
    {71, 80, 4},
    {81, 90, 3},
    {91, 100, 4},
}};

const std::array<const char*, numChapters> chapterTable::chapterNumbers = {
    "Chapter One", "Chapter Two",   "Chapter Three", "Chapter Four", "Chapter Five",
    "Chapter Six", "Chapter Seven", "Chapter Eight", "Chapter Nine",
};

// Just the position ties a name to its levels, so a reordering must be made in all three tables.
const std::array<const char*, numChapters> chapterTable::chapterNames = {
    "Oh Sister, Where Art Thou?",
    "Socially Distant",
    "Deserted",
    "Together Again",
    "Walk Like an Egyptian",
    "Under the Sea",
    "Ghostbusters",
    "Rhyme of the Modern Submariner",
    "Grave Concerns",
};

}  // namespace kw
