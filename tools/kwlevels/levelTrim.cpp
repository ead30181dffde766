/*
 * Shrinks a level greedily: each removable piece is blanked in turn, the layout settled and
 * analysed again, and the change kept if noWorse agrees. Each kept result becomes the yardstick
 * for the next try, so solution length and trap count never drop along the way.
 */
#include "kwlevels/levelTrim.h"

namespace kw::levels {

namespace {

bool removable(cellCode c) {
    return c == cellCode::rock || c == cellCode::dirt || c == cellCode::monster || c == cellCode::ghost;
}

// acceptable also demands an enemy, so the last one is never removed.
bool noWorse(const levelReport& r, const levelReport& before) {
    return acceptable(r, before.players) && r.search.moves.size() >= before.search.moves.size() &&
           r.space.traps >= before.space.traps;
}

}  // namespace

trimResult trimLevel(const levelLayout& level, const solveOptions& options, std::uint64_t exploreLimit) {
    trimResult t{level, analyseLevel(level, options, exploreLimit), {}};
    if (!acceptable(t.report, t.report.players)) return t;
    // One removal can make another possible (a rock that only propped up a second one), so sweep
    // until a whole pass removes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < levelCells; ++i) {
            if (!removable(t.level.cells[i])) continue;
            levelLayout candidate = t.level;
            candidate.cells[i] = cellCode::blank;
            candidate = settleLayout(candidate);
            levelReport r = analyseLevel(candidate, options, exploreLimit);
            if (!noWorse(r, t.report)) continue;
            t.level = candidate;
            t.report = std::move(r);
            // The position is where the piece stood at that moment; settling may have moved it
            // from its place in the input.
            t.removed.emplace_back(i % levelWidth, i / levelWidth);
            changed = true;
        }
    }
    return t;
}

}  // namespace kw::levels
