#include "model/hintSearch.h"

#include "model/solver.h"

namespace kw::levels {

namespace {

// The positions along the known path, before each of its moves.
std::vector<board> pathPositions(const board& start, std::string_view path) {
    std::vector<board> positions{start};
    board b = start;
    for (char c : path) {
        move m;
        moveEffects fx;
        if (!moveFromLetter(c, m) || !applyMove(b, m, fx)) break;
        positions.push_back(b);
    }
    return positions;
}

// The index of `b` on the path before its last position (the win), or -1.
int pathIndex(const std::vector<board>& positions, const board& b) {
    for (std::size_t i = 0; i + 1 < positions.size(); ++i)
        if (positions[i] == b) return static_cast<int>(i);
    return -1;
}

hint moveHint(move m, std::uint64_t states) {
    hint h;
    h.what = hint::kind::move;
    h.next = m;
    h.states = states;
    return h;
}

}  // namespace

hint findHint(const board& now, const board& start, std::string_view path, const std::vector<board>& history,
              std::uint64_t budget) {
    if (now.won() || now.playerCount == 0) return {};
    const std::vector<board> positions = pathPositions(start, path);
    if (const int i = pathIndex(positions, now); i >= 0) {
        move m;
        moveFromLetter(path[static_cast<std::size_t>(i)], m);
        return moveHint(m, 0);
    }
    solveOptions options;
    options.maxStates = budget;
    const solveResult here = solve(now, options);
    if (here.solved) {
        move m;
        moveFromLetter(here.moves[0], m);
        return moveHint(m, here.states);
    }
    hint h;
    h.states = here.states;
    h.proven = here.exhausted;
    h.what = here.exhausted ? hint::kind::noWayOut : hint::kind::rewind;
    // Proven stuck: the nearest earlier position a search shows winnable, within what is left of
    // the budget; the known path always is. Not proven: only the known path is trusted.
    std::uint64_t left = budget > here.states ? budget - here.states : 0;
    for (std::size_t back = 0; back < history.size(); ++back) {
        const board& earlier = history[back];
        if (pathIndex(positions, earlier) >= 0) {
            h.rewindSteps = static_cast<int>(back + 1);
            return h;
        }
        if (!here.exhausted || left == 0) continue;
        options.maxStates = left;
        const solveResult r = solve(earlier, options);
        h.states += r.states;
        left = left > r.states ? left - r.states : 0;
        if (r.solved) {
            h.rewindSteps = static_cast<int>(back + 1);
            return h;
        }
    }
    return h;
}

std::string hintText(const hint& h) {
    switch (h.what) {
        case hint::kind::move:
            return std::string(1, moveLetter(h.next));
        case hint::kind::rewind:
        case hint::kind::noWayOut:
            return "rewind " + std::to_string(h.rewindSteps);
        case hint::kind::none:
            break;
    }
    return "none";
}

}  // namespace kw::levels
