#pragma once
// How difficulty climbs through a chapter, measured by the states a shortest-solution search needs:
// a player should meet the levels roughly in order of effort, without a cliff to fall off.

#include <cstdint>
#include <string>
#include <vector>

#include "kwlevels/chapters.h"

namespace kw::levels {

// The limits `verify` holds every chapter of at least `curveCheckedChapterSize` levels to.
inline constexpr int curveCheckedChapterSize = 10;
inline constexpr double curveMinCorrelation = 0.8;
inline constexpr double curveMaxStep = 5.0;         // times the hardest earlier level of the chapter
inline constexpr double curveMaxFinaleStep = 10.0;  // the same for a chapter's last level, its finale

struct curveStep {
    int level = 0;
    int hardestBefore = 0;  // the earlier level of the chapter with the most states
    double ratio = 0;       // states over that level's states
    bool tooSteep = false;  // above the limit for its place (only judged in checked chapters)
};

struct chapterCurve {
    const chapterInfo* chapter = nullptr;
    int levels = 0;                 // levels of the chapter with a measurement
    double correlation = 0;         // Spearman's rank correlation of states with level number
    bool checked = false;           // large enough for the limits to apply
    std::vector<curveStep> spikes;  // levels harder than every earlier one of the chapter, in order
    bool passes() const;
};

// `states[n]` is the search size of level n (0 or missing: not measured, left out).
std::vector<chapterCurve> difficultyCurve(const std::vector<std::uint64_t>& states);

// Rank correlation of two equally long series, ties given their mean rank; 0 for fewer than two values
// or a constant series.
double spearman(const std::vector<double>& x, const std::vector<double>& y);

// The largest ratio among the chapter's spikes (0 when no level is harder than the one before it).
double steepestStep(const chapterCurve& c);

// What keeps a checked chapter from passing, one sentence a problem ("level 87 searches 14.7 times the
// states of level 83 (at most 5)"); none for a chapter too small to judge.
std::vector<std::string> curveProblems(const chapterCurve& c);

}  // namespace kw::levels
