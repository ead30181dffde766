/*
 * Turns the search size of each level into one curve per chapter and then into readable problems.
 * For each chapter it collects the measured levels, notes every level that exceeds all earlier
 * ones, and correlates size with level number by rank. The judgement on each step is made while
 * the curve is built; the problem list only reads it, and a chapter passes when that list is
 * empty.
 */
#include "kwlevels/difficultyCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace kw::levels {

namespace {

// Gives each value its position in sorted order, counted from 1, with equal values sharing the
// mean. For {5, 3, 5} the 3 gets rank 1 and both fives get (2 + 3) / 2 = 2.5.
std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        // i and j are the zero-based ends of a run of equal values, so one is added to their mean.
        const double mean = (static_cast<double>(i + j) / 2.0) + 1.0;
        for (std::size_t k = i; k <= j; ++k) r[order[k]] = mean;
        i = j + 1;
    }
    return r;
}

double pearson(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
    const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // A constant series has no spread, and dividing by it would be undefined, so the result is 0.
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
}

std::string fixed(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

chapterCurve curveOf(const chapterInfo& chapter, const std::vector<std::uint64_t>& states) {
    chapterCurve c;
    // Keeps a pointer, not a copy, so the chapter must outlive the curve; the rows of the static
    // table do.
    c.chapter = &chapter;
    std::vector<double> numbers, sizes;
    int hardest = 0;
    for (int n = chapter.firstLevel; n <= chapter.lastLevel; ++n) {
        // Unmeasured levels are left out altogether, so they neither weaken the correlation nor
        // serve as a reference.
        if (n >= static_cast<int>(states.size()) || states[n] == 0) continue;
        numbers.push_back(n);
        sizes.push_back(static_cast<double>(states[n]));
        // The first measured level has nothing to be compared with. For sizes 10, 40, 30, 90 the
        // steps are 40 / 10 = 4 and 90 / 40 = 2.25; the 30 makes none.
        if (hardest && states[n] > states[hardest]) {
            curveStep s{n, hardest, static_cast<double>(states[n]) / static_cast<double>(states[hardest])};
            s.tooSteep = s.ratio > (n == chapter.lastLevel ? curveMaxFinaleStep : curveMaxStep);
            c.spikes.push_back(s);
        }
        // Updated after the comparison, so that a level is never measured against itself.
        if (!hardest || states[n] > states[hardest]) hardest = n;
    }
    c.levels = static_cast<int>(numbers.size());
    c.correlation = spearman(numbers, sizes);
    c.checked = c.levels >= curveCheckedChapterSize;
    // Whether the chapter is large enough is known only after the loop, so the verdicts of a small
    // one are withdrawn here while its ratios are kept.
    if (!c.checked)
        for (curveStep& s : c.spikes) s.tooSteep = false;
    return c;
}

}  // namespace

double spearman(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size() || x.size() < 2) return 0.0;
    // Using ranks makes only the order count, so one enormous search size cannot dominate the
    // result.
    return pearson(ranks(x), ranks(y));
}

bool chapterCurve::passes() const { return curveProblems(*this).empty(); }

std::vector<chapterCurve> difficultyCurve(const std::vector<std::uint64_t>& states) {
    std::vector<chapterCurve> out;
    for (const chapterInfo& chapter : chapters) out.push_back(curveOf(chapter, states));
    return out;
}

double steepestStep(const chapterCurve& c) {
    double most = 0;
    for (const curveStep& s : c.spikes) most = std::max(most, s.ratio);
    return most;
}

std::vector<std::string> curveProblems(const chapterCurve& c) {
    std::vector<std::string> problems;
    if (!c.checked) return problems;
    if (c.correlation < curveMinCorrelation)
        problems.push_back("rank correlation of states with level number " + fixed(c.correlation, 2) +
                           ", below " + fixed(curveMinCorrelation, 1));
    // The limit in the message is chosen by the same rule as in curveOf; the two must stay in
    // step, or the text would name a limit that was not applied.
    for (const curveStep& s : c.spikes)
        if (s.tooSteep)
            problems.push_back(
                "level " + std::to_string(s.level) + " searches " + fixed(s.ratio, 1) +
                " times the states of level " + std::to_string(s.hardestBefore) + " (at most " +
                fixed(s.level == c.chapter->lastLevel ? curveMaxFinaleStep : curveMaxStep, 0) + ")");
    return problems;
}

}  // namespace kw::levels
