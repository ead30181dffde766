/*
 * Explores the states reachable from a board through applyMove, stored as packed keys that
 * stateSet numbers in insertion order. steppedSolve goes breadth first and stops at the first win,
 * and solve runs it in one call. exploreSpace stores the whole space instead, then works back from
 * the wins to find the dead states. replayMoves and winsByWalkingStraight play on plain boards and
 * store no states.
 */
#include "model/solver.h"

#include <algorithm>
#include <vector>

#include "model/stateKey.h"

namespace kw::levels {

// The keys in seen double as the queue, with head the next state to expand. parent, via and depth
// are indexed by state number, so every newly added key needs exactly one push to each.
struct steppedSolve::frontier {
    stateSet seen;
    std::vector<std::uint32_t> parent;
    std::vector<std::uint8_t> via;
    std::vector<std::uint16_t> depth;
    std::uint32_t head = 0;
    int players = 0;
};

steppedSolve::steppedSolve(const board& start, const solveOptions& options)
    : search_(std::make_unique<frontier>()), options_(options) {
    if (start.playerCount == 0) {
        done_ = true;
        return;
    }
    if (start.won()) {
        result_.solved = true;
        result_.states = 1;
        done_ = true;
        return;
    }
    frontier& f = *search_;
    f.players = start.playerCount;
    f.seen.insert(packBoard(start));
    // State 0 is the start. Its parent and move are placeholders that keep the arrays in step; the
    // walk back from a win stops before reading them.
    f.parent.push_back(0);
    f.via.push_back(0);
    f.depth.push_back(0);
    result_.states = 1;
}

steppedSolve::~steppedSolve() = default;

bool steppedSolve::run(std::uint64_t expansions) {
    for (std::uint64_t i = 0; i < expansions && !done_; ++i) {
        frontier& f = *search_;
        // Depths never fall along a breadth-first queue, so once the head is at maxDepth, no state
        // behind it is shallower.
        if (f.head >= f.seen.size() || f.depth[f.head] >= options_.maxDepth) {
            // An empty queue means every stored state was expanded, so the counts match; a stop at
            // maxDepth leaves some unexpanded and reports false.
            finish(result_.expanded == f.seen.size());
            break;
        }
        if (!expandOne()) break;
    }
    return done_;
}

// False when the search ended inside this expansion.
bool steppedSolve::expandOne() {
    frontier& f = *search_;
    const std::uint32_t head = f.head++;
    // Unpacked into a board of its own, because the inserts below can reallocate the keys.
    const board from = unpackBoard(f.seen.key(head), f.players);
    ++result_.expanded;
    for (int m = 0; m < moveCount; ++m) {
        board next = from;
        moveEffects fx;
        if (!applyMove(next, static_cast<move>(m), fx)) continue;
        ++result_.edges;
        const auto [index, added] = f.seen.insert(packBoard(next));
        if (!added) continue;
        f.parent.push_back(head);
        f.via.push_back(static_cast<std::uint8_t>(m));
        f.depth.push_back(static_cast<std::uint16_t>(f.depth[head] + 1));
        result_.states = f.seen.size();
        if (next.won()) {
            // Follows parents from the win to state 0, which gives the letters last first: a path
            // 0, R to 2, U to 5 is gathered as "UR" and reversed to "RU". It must come before
            // finish, which frees the arrays f refers to.
            for (std::uint32_t i = index; i != 0; i = f.parent[i])
                result_.moves += moveLetter(static_cast<move>(f.via[i]));
            std::reverse(result_.moves.begin(), result_.moves.end());
            result_.solved = true;
            finish(false);
            return false;
        }
        // Tested after the win, so a winning state that reaches the limit still counts as solved.
        if (f.seen.size() >= options_.maxStates) {
            finish(false);
            return false;
        }
    }
    return true;
}

// The search's memory goes at once: a finished search is kept only for its result.
void steppedSolve::finish(bool exhausted) {
    // The count has to be read before the frontier is replaced by an empty one.
    result_.states = search_->seen.size();
    result_.exhausted = exhausted;
    search_ = std::make_unique<frontier>();
    done_ = true;
}

solveResult solve(const board& start, const solveOptions& options) {
    steppedSolve search(start, options);
    search.run(UINT64_MAX);
    return search.result();
}

// Works in three passes: store each state with its successors, turn those edges round, then spread
// from the wins. When maxStates is passed, only states is filled in and complete stays false.
spaceReport exploreSpace(const board& start, const std::string& solution, std::uint64_t maxStates) {
    spaceReport report;
    stateSet seen;
    std::vector<std::array<std::uint32_t, moveCount>> next;  // successor per move, or none
    std::vector<std::uint8_t> won;
    constexpr std::uint32_t none = UINT32_MAX;
    seen.insert(packBoard(start));
    const int players = start.playerCount;
    for (std::uint32_t head = 0; head < seen.size(); ++head) {
        next.push_back({none, none, none, none, none});
        const board from = unpackBoard(seen.key(head), players);
        won.push_back(from.won());
        // A won state is not expanded; its row of none keeps next aligned with the state numbers.
        if (won.back()) continue;
        for (int m = 0; m < moveCount; ++m) {
            board to = from;
            moveEffects fx;
            if (!applyMove(to, static_cast<move>(m), fx)) continue;
            next[head][m] = seen.insert(packBoard(to)).first;
            if (seen.size() > maxStates) {
                report.states = seen.size();
                return report;
            }
        }
    }
    report.complete = true;
    report.states = seen.size();

    // A state is alive when some move sequence from it still wins: grow the set backwards from the wins.
    std::vector<std::uint32_t> firstIn(seen.size() + 1, 0), in;
    // Counts the moves into each state, one place up, so that the running sum below gives where
    // its predecessors start in `in`. Counts of 2, 0 and 1 become 0, 2, 2, 3: state 2's only
    // predecessor is at in[2].
    for (const auto& succ : next)
        for (std::uint32_t t : succ)
            if (t != none) ++firstIn[t + 1];
    for (std::size_t i = 1; i < firstIn.size(); ++i) firstIn[i] += firstIn[i - 1];
    in.resize(firstIn.back());
    // A separate write position per state, so firstIn still marks the ranges when the backward
    // pass reads them.
    std::vector<std::uint32_t> fill(firstIn.begin(), firstIn.end() - 1);
    for (std::uint32_t s = 0; s < next.size(); ++s)
        for (std::uint32_t t : next[s])
            if (t != none) in[fill[t]++] = s;
    std::vector<std::uint8_t> alive(seen.size(), 0);
    std::vector<std::uint32_t> work;
    for (std::uint32_t s = 0; s < won.size(); ++s)
        if (won[s]) alive[s] = 1, work.push_back(s);
    // States are marked alive when pushed, so each enters work at most once even when cycles lead
    // back to it.
    while (!work.empty()) {
        const std::uint32_t t = work.back();
        work.pop_back();
        for (std::uint32_t i = firstIn[t]; i < firstIn[t + 1]; ++i)
            if (!alive[in[i]]) alive[in[i]] = 1, work.push_back(in[i]);
    }
    for (std::uint8_t a : alive) report.deadStates += !a;

    std::uint32_t at = 0;
    for (char letter : solution) {
        bool trap = false;
        // A position counts as one trap however many of its moves lead to dead states.
        for (std::uint32_t t : next[at]) trap = trap || (t != none && !alive[t]);
        report.traps += trap;
        move m;
        // A letter that is unknown or changes nothing ends the walk, keeping the traps counted so
        // far.
        if (!moveFromLetter(letter, m) || next[at][static_cast<int>(m)] == none) break;
        at = next[at][static_cast<int>(m)];
    }
    return report;
}

// Plays on b itself, so after a failure b holds the position reached by the moves before the bad
// one. Move numbers in the message start at 1.
bool replayMoves(board& b, const std::string& moves, moveEffects& fx, std::string* problem) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        move m;
        if (!moveFromLetter(moves[i], m)) {
            if (problem)
                *problem = "move " + std::to_string(i + 1) + ": '" + moves[i] + "' is not one of L R U D S";
            return false;
        }
        if (!applyMove(b, m, fx)) {
            if (problem) *problem = "move " + std::to_string(i + 1) + " (" + moves[i] + ") changes nothing";
            return false;
        }
    }
    return true;
}

// Steps out one move at a time and, after each step, tries the whole walk back on a copy. The
// round with k = 0 turns before any step, which covers walking only the other way.
bool winsByWalkingStraight(const board& start) {
    for (move first : {move::left, move::right}) {
        const move back = first == move::left ? move::right : move::left;
        board out = start;
        for (int k = 0;; ++k) {
            board turned = out;
            // The bound ends a walk whose moves keep changing something without winning.
            for (int j = 0; j < levelWidth * 2; ++j) {
                moveEffects fx;
                if (!applyMove(turned, back, fx)) break;
                if (turned.won()) return true;
            }
            moveEffects fx;
            if (k > levelWidth * 2 || !applyMove(out, first, fx)) break;
            if (out.won()) return true;
        }
    }
    return false;
}

}  // namespace kw::levels
