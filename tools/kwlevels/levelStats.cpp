/*
 * Measures a level by solving it and playing the solution back on a board. analyseLevel fills the
 * report that acceptable judges and mechanicsList puts into words; findDeadEnd instead looks
 * beside the solution's path for states that cannot be won. Moves are applied to copies, so the
 * start board a caller passes in stays as it was.
 */
#include "kwlevels/levelStats.h"

#include <algorithm>
#include <vector>

namespace kw::levels {

namespace {

// Same column and neighbouring rows, tested both ways round because either character may be the
// upper one.
bool standsOnOther(const board& b) {
    if (b.playerCount < 2) return false;
    const character a = b.players[0], c = b.players[1];
    return a.x == c.x && (a.y + 1 == c.y || c.y + 1 == a.y);
}

// Row 0 is the top, so a character there has no cell above to look up and is skipped.
int heldPieces(const board& b) {
    int n = 0;
    for (int i = 0; i < b.playerCount; ++i) {
        const character c = b.players[i];
        if (c.y == 0) continue;
        const piece above = b.at(c.x, c.y - 1);
        n += above == piece::rock || above == piece::monster;
    }
    return n;
}

// `step` counts the solution moves made before `m`, and `to` is the board after `m`.
struct deadEndCandidate {
    int step;
    move m;
    board to;
};

// The states one move off the solution's path (or from its start) that are not on the path themselves.
std::vector<deadEndCandidate> sideSteps(const board& start, const std::string& solution) {
    // path[i] is the board after i moves, so three moves give four boards. A letter that cannot be
    // read or played ends the path there, and the part before it is still used.
    std::vector<board> path{start};
    for (char letter : solution) {
        move m;
        board b = path.back();
        moveEffects fx;
        if (!moveFromLetter(letter, m) || !applyMove(b, m, fx)) break;
        path.push_back(b);
    }
    std::vector<deadEndCandidate> out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].won()) break;
        for (int m = 0; m < moveCount; ++m) {
            board to = path[i];
            moveEffects fx;
            // Refused moves lead nowhere new, and a winning move cannot be a dead end.
            if (!applyMove(to, static_cast<move>(m), fx) || to.won()) continue;
            // A board on a winning path can still be won by playing the rest of the solution, so
            // it needs no search.
            if (std::find(path.begin(), path.end(), to) == path.end())
                out.push_back({static_cast<int>(i), static_cast<move>(m), to});
        }
    }
    return out;
}

}  // namespace

deadEnd findDeadEnd(const board& start, const std::string& solution, std::uint64_t maxStates) {
    // Dead ends are mostly small pockets (a pit, a stuck rock), so each side step is first searched on
    // its own with a small limit; only when none is found that way does the whole space get explored.
    std::vector<deadEndCandidate> open = sideSteps(start, solution);
    // Only side steps left open at 2,000 states are searched again with 100,000; maxStates caps
    // both passes.
    for (std::uint64_t limit : {std::uint64_t{2'000}, std::uint64_t{100'000}}) {
        std::vector<deadEndCandidate> undecided;
        for (const deadEndCandidate& c : open) {
            solveOptions o;
            o.maxStates = std::min(limit, maxStates);
            const solveResult r = solve(c.to, o);
            // Not solved is no proof by itself: the search must also have run out of states. One
            // that stopped at its limit stays undecided and goes on to the next pass.
            if (!r.solved && r.exhausted) return {true, true, c.step, moveLetter(c.m)};
            if (!r.solved) undecided.push_back(c);
        }
        open = std::move(undecided);
        // Reached with nothing open only when each side step proved winnable, or there were none,
        // so the answer is a firm no.
        if (open.empty()) return {true, false};
    }
    const spaceReport space = exploreSpace(start, solution, maxStates);
    if (!space.complete) return {};
    return {true, space.traps > 0};
}

levelReport analyseLevel(const levelLayout& level, const solveOptions& options, std::uint64_t exploreLimit) {
    levelReport r;
    for (cellCode c : level.cells) {
        r.players += c == cellCode::kesta || c == cellCode::wenna;
        r.monsters += c == cellCode::monster;
        r.ghosts += c == cellCode::ghost;
    }
    r.enemies = r.monsters + r.ghosts;
    // Returns before a board is built; `settled` and `trivial` then keep their defaults and say
    // nothing about the level.
    if (r.players < 1 || r.players > 2) return r;
    const board start = board::fromLayout(level);
    r.settled = isSettled(start);
    r.trivial = winsByWalkingStraight(start);
    r.search = solve(start, options);
    if (!r.search.solved) return r;
    if (exploreLimit) r.space = exploreSpace(start, r.search.moves, exploreLimit);
    board b = start;
    // Taken before the first move, so a stack or a held piece already there at the start is not
    // counted.
    bool stacked = standsOnOther(b);
    int held = heldPieces(b);
    for (char letter : r.search.moves) {
        move m;
        moveFromLetter(letter, m);
        applyMove(b, m, r.used);
        const bool nowStacked = standsOnOther(b);
        const int nowHeld = heldPieces(b);
        // Counts the change, not the state: stacked no, yes, yes, no, yes over five boards gives
        // 2. `holds` likewise rises by one per move, even if two pieces come to rest at once.
        r.stacks += nowStacked && !stacked;
        r.holds += nowHeld > held;
        stacked = nowStacked;
        held = nowHeld;
    }
    return r;
}

bool acceptable(const levelReport& r, int wantedPlayers) {
    return r.players == wantedPlayers && r.enemies > 0 && r.settled && !r.trivial && r.search.solved;
}

std::string mechanicsList(const levelReport& r) {
    const moveEffects& u = r.used;
    // The order here is the order in the text. Player falls are listed although score gives them
    // no credit.
    const std::pair<const char*, int> items[] = {{"dig", u.digs},         {"kick", u.kicks},
                                                 {"push", u.pushes},      {"rock/monster fall", u.pieceFalls},
                                                 {"fall", u.playerFalls}, {"climb", u.climbs},
                                                 {"let go", u.letGoes},   {"switch", u.switches},
                                                 {"stand on", r.stacks},  {"hold up", r.holds}};
    std::string out;
    for (const auto& [name, count] : items) {
        if (count == 0) continue;
        if (!out.empty()) out += ", ";
        out += std::string(name) + " " + std::to_string(count);
    }
    return out;
}

}  // namespace kw::levels
