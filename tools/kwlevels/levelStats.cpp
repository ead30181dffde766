#include "kwlevels/levelStats.h"

namespace kw::levels {

namespace {

bool standsOnOther(const board& b) {
    if (b.playerCount < 2) return false;
    const character a = b.players[0], c = b.players[1];
    return a.x == c.x && (a.y + 1 == c.y || c.y + 1 == a.y);
}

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

}  // namespace

levelReport analyseLevel(const levelLayout& level, const solveOptions& options, std::uint64_t exploreLimit) {
    levelReport r;
    for (cellCode c : level.cells) {
        r.players += c == cellCode::kesta || c == cellCode::wenna;
        r.monsters += c == cellCode::monster;
        r.ghosts += c == cellCode::ghost;
    }
    r.enemies = r.monsters + r.ghosts;
    if (r.players < 1 || r.players > 2) return r;
    const board start = board::fromLayout(level);
    r.settled = isSettled(start);
    r.trivial = winsByWalkingStraight(start);
    r.search = solve(start, options);
    if (!r.search.solved) return r;
    if (exploreLimit) r.space = exploreSpace(start, r.search.moves, exploreLimit);
    board b = start;
    bool stacked = standsOnOther(b);
    int held = heldPieces(b);
    for (char letter : r.search.moves) {
        move m;
        moveFromLetter(letter, m);
        applyMove(b, m, r.used);
        const bool nowStacked = standsOnOther(b);
        const int nowHeld = heldPieces(b);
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
