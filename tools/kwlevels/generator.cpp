/*
 * Searches for puzzle levels by changing a layout a little, having it solved and scored, and
 * keeping or dropping the change, many times over. generateLevel drives the loop: randomLayout or
 * the given start supplies the first layout, mutate the later ones, acceptable filters them and
 * score ranks what passes. One random engine, seeded from the options, is handed by reference to
 * the helpers, so the order of draws decides what a seed yields. The best level is trimmed once,
 * after the loop.
 */
#include "kwlevels/generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "kwlevels/levelTrim.h"
#include "model/levelAlphabet.h"

namespace kw::levels {

namespace {

struct chapterProfile {
    int players;
    // Relative chance of each piece when a cell is rewritten, in cellCode order up to ghost.
    std::array<int, 7> weights;
};

// Chapters 7 and 9 take the default row. The weights need no fixed total: chapter 1 adds up to 80,
// so a blank comes up 30 times in 80, and its last weight of 0 keeps ghosts out.
chapterProfile profileFor(int chapter) {
    switch (chapter) {
        case 1:
            return {1, {30, 8, 4, 6, 8, 24, 0}};
        case 2:
        case 4:
            return {2, {30, 10, 3, 6, 4, 24, 1}};
        case 3:
        case 5:
            return {2, {30, 5, 3, 8, 10, 24, 1}};
        case 6:
        case 8:
            return {2, {30, 8, 3, 10, 5, 22, 2}};
        default:
            return {2, {30, 7, 1, 6, 5, 22, 5}};  // spooky: full of ghosts
    }
}

// The distribution returns an index into the weights, which is cast straight to a piece, so the
// weights must stay in the order of the cellCode values.
cellCode pickPiece(std::mt19937_64& rng, const chapterProfile& p) {
    std::discrete_distribution<int> d(p.weights.begin(), p.weights.end());
    return static_cast<cellCode>(d(rng));
}

// Later pieces overwrite earlier ones, so the second character may land on the first, or the
// monster on either. Such a layout has too few characters and is turned down by acceptable.
levelLayout randomLayout(std::mt19937_64& rng, const chapterProfile& p) {
    levelLayout level;
    std::uniform_int_distribution<int> col(0, levelWidth - 1), row(0, levelHeight - 1), len(2, 6);
    // A floor and a few ledges give the search something to stand on.
    for (int x = 0; x < levelWidth; ++x) level.set(x, levelHeight - 1, cellCode::wall);
    for (int i = 0; i < 5; ++i) {
        // The remainder folds the bottom row onto row 0, so a ledge never lands in the floor row.
        const int y = row(rng) % (levelHeight - 1), x0 = col(rng), n = len(rng);
        for (int x = x0; x < std::min(levelWidth, x0 + n); ++x) level.set(x, y, cellCode::wall);
    }
    for (int i = 0; i < 12; ++i) level.set(col(rng), row(rng), pickPiece(rng, p));
    for (int i = 0; i < p.players; ++i)
        level.set(col(rng), row(rng), i == 0 ? cellCode::kesta : cellCode::wenna);
    level.set(col(rng), row(rng), cellCode::monster);
    return settleLayout(level);
}

bool isPlayer(cellCode c) { return c == cellCode::kesta || c == cellCode::wenna; }
bool isStructure(cellCode c) { return c == cellCode::wall || c == cellCode::ladder; }

// Kinds 0 to 3 swap a cell with a neighbour, 4 and 5 swap two cells picked freely, and 6 to 9
// rewrite one cell, or swap as well under shuffleOnly. A change that is not allowed returns the
// layout as it was, which still uses up a step of the caller.
levelLayout mutate(const levelLayout& level, std::mt19937_64& rng, const chapterProfile& p,
                   bool keepStructure, bool shuffleOnly) {
    levelLayout out = level;
    std::uniform_int_distribution<int> cell(0, levelCells - 1), kind(0, 9), dir(0, 3);
    const int k = kind(rng);
    const int a = cell(rng);
    // A nudge replaces this value below, but the draw still advances the engine; moving it would
    // change the levels that seeds give.
    int b = cell(rng);
    if (k < 4) {
        // Mostly nudge a piece to a neighbouring cell: small changes keep what already works.
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        const int d = dir(rng);
        const int x = a % levelWidth + dx[d], y = a / levelWidth + dy[d];
        // Checked on x and y before the index is rebuilt: one step right from the last column
        // would otherwise become the first cell of the next row.
        if (x < 0 || x >= levelWidth || y < 0 || y >= levelHeight) return level;
        b = y * levelWidth + x;
    }
    const bool fixedA = keepStructure && isStructure(out.cells[a]);
    const bool fixedB = keepStructure && isStructure(out.cells[b]);
    if (k < 6 || shuffleOnly) {
        // Both cells are checked because a swap moves the contents of each.
        if (fixedA || fixedB || out.cells[a] == out.cells[b]) return level;
        std::swap(out.cells[a], out.cells[b]);
    } else {
        // Overwriting a character would leave the level short of the number of players that
        // acceptable asks for.
        if (fixedA || isPlayer(out.cells[a])) return level;
        cellCode c = pickPiece(rng, p);
        // A drawn wall or ladder turns into a blank, so none is added to the kept structure and
        // blanks become likelier.
        if (keepStructure && isStructure(c)) c = cellCode::blank;
        out.cells[a] = c;
    }
    return settleLayout(out);
}

// Higher is better, and each move away from the target costs 10. With target 20, a solution of 18
// moves, 4 mechanics, 255 states, one character, one enemy and one trap, the sum is -20 + 12 + 16
// - 4 + 4 = 8.
int score(const levelReport& r, int target) {
    int variety = 0, pieces = 0;
    const moveEffects& u = r.used;
    for (int n :
         {u.digs, u.pushes, u.kicks, u.climbs, u.letGoes, u.switches, u.pieceFalls, r.stacks, r.holds})
        variety += n > 0;
    pieces = r.enemies + r.players;
    // The size is cast before subtracting, since an unsigned difference would wrap for solutions
    // shorter than the target.
    const int lengthGap = std::abs(static_cast<int>(r.search.moves.size()) - target);
    // A wide search means many tempting wrong turns; clutter and crowds of enemies make a level noisy.
    const int searchBits = static_cast<int>(std::log2(static_cast<double>(r.search.states) + 1));
    return -10 * lengthGap + 3 * variety + 2 * searchBits - 2 * pieces + 4 * r.space.traps;
}

// Replaces the chapter's weights but keeps its player count. Repeats add up: a piece named twice
// weighs 6, as much as the basic share of blank. A character not found in the alphabet throws.
chapterProfile fromPalette(const std::string& palette, int players) {
    chapterProfile p{players, {0, 0, 0, 0, 0, 0, 0}};
    p.weights[0] = 6;  // blank: room to move
    for (char ch : palette) {
        const auto i = pieceAlphabet.find(ch);
        if (i == std::string_view::npos)
            throw std::invalid_argument(std::string("'") + ch +
                                        "' is not a piece the generator places (. H M O % # G)");
        p.weights[i] += 3;
    }
    return p;
}

}  // namespace

std::optional<generated> generateLevel(const generateOptions& options) {
    std::mt19937_64 rng(options.seed);
    chapterProfile profile = profileFor(options.chapter);
    if (!options.palette.empty()) profile = fromPalette(options.palette, profile.players);
    // A given start sets the player count from its own characters, whatever the chapter says.
    if (options.start) {
        profile.players = 0;
        for (cellCode c : options.start->cells) profile.players += isPlayer(c);
    }
    solveOptions quick;
    quick.maxStates = options.maxStates;
    // Target 20 gives a depth limit of 50.
    quick.maxDepth = options.target * 2 + 10;
    const std::uint64_t exploreLimit = std::min<std::uint64_t>(options.maxStates, 100'000);

    // Simulated annealing: a worse layout is sometimes taken so the search can leave a local best;
    // the chance shrinks as the steps run out, and a long stall returns to the best found.
    std::optional<generated> best;
    int bestScore = 0, currentScore = 0, sinceBest = 0;
    levelLayout current = options.start ? *options.start : randomLayout(rng, profile);
    bool currentWorks = false;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // 600 steps give a stall of 60; runs of 500 steps or fewer use the floor of 50.
    const int stall = std::max(50, options.steps / 10);
    for (int step = 0; step < options.steps; ++step) {
        const levelLayout candidate =
            step == 0 ? current : mutate(current, rng, profile, options.keepStructure, options.shuffleOnly);
        levelReport r = analyseLevel(candidate, quick, exploreLimit);
        // Rejected candidates skip the stall counter below, so only acceptable ones bring on a
        // return to the best.
        if (!acceptable(r, profile.players)) {
            // Without a level that works yet, wander: from the designer's sketch, or afresh.
            if (!currentWorks) current = options.start ? candidate : randomLayout(rng, profile);
            continue;
        }
        const int s = score(r, options.target);
        // Falls from 12.01 towards 0.01. A candidate scoring 10 less is taken with a chance of
        // about 0.44 at the first step and 0.19 halfway through.
        const double temperature = 12.0 * (1.0 - static_cast<double>(step) / options.steps) + 0.01;
        // The first working layout is taken whatever its score, as currentScore means nothing
        // until then. The random number is drawn only for a worse candidate.
        if (!currentWorks || s >= currentScore || chance(rng) < std::exp((s - currentScore) / temperature)) {
            current = candidate;
            currentScore = s;
            currentWorks = true;
        }
        // Strictly better: a tie keeps the earlier level, calls no callback and counts towards the
        // stall.
        if (!best || s > bestScore) {
            best = generated{candidate, std::move(r)};
            bestScore = s;
            sinceBest = 0;
            if (options.onBest) options.onBest(step, *best);
        } else if (++sinceBest >= stall) {
            current = best->level;
            currentScore = bestScore;
            sinceBest = 0;
        }
    }
    if (best) {
        trimResult t = trimLevel(best->level, quick, exploreLimit);
        best = generated{t.level, std::move(t.report)};
    }
    return best;
}

}  // namespace kw::levels
