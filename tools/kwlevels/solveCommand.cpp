/*
 * Solves one level file and prints the move letters, their count and the number of states
 * searched. The file becomes a levelLayout, then a starting board, and the solver works from that
 * board. With --trace the same start is replayed letter by letter through applyMove. A layout that
 * makes no valid board, has no character or gets no solution ends with exit code 1.
 */
#include <cstdio>

#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"
#include "model/solver.h"

namespace kw::levels {

int runSolve(const argList& args) {
    const commandArgs a(args, {"--max-states"}, {"--trace"});
    if (a.positional().size() != 1) throw usageError("solve wants one level FILE");
    solveOptions options;
    options.maxStates = static_cast<std::uint64_t>(a.number("--max-states", 30'000'000, 1, 200'000'000));
    const levelLayout level = readLevelFile(a.positional()[0]);
    board start;
    try {
        start = board::fromLayout(level);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "kwlevels: %s: %s\n", a.positional()[0].c_str(), e.what());
        return 1;
    }
    if (start.playerCount == 0) {
        std::fprintf(stderr, "kwlevels: %s: the level has no character\n", a.positional()[0].c_str());
        return 1;
    }
    const solveResult r = solve(start, options);
    // Only an exhausted search proves that there is no solution; after the state limit, a larger
    // --max-states may still find one.
    if (!r.solved) {
        std::printf("no solution: %s after %llu states\n",
                    r.exhausted ? "every reachable state searched" : "state limit reached",
                    static_cast<unsigned long long>(r.states));
        return 1;
    }
    std::printf("solution: %s\nlength: %zu\nstates: %llu\n", r.moves.c_str(), r.moves.size(),
                static_cast<unsigned long long>(r.states));
    if (a.has("--trace")) {
        // The board after every move, the active character in lower case, to read a solution by eye.
        board b = start;
        const auto who = playerIdentities(level);
        for (std::size_t i = 0; i < r.moves.size(); ++i) {
            move m;
            moveFromLetter(r.moves[i], m);
            moveEffects fx;
            applyMove(b, m, fx);
            std::string text = formatLevelText(b.toLayout(who));
            // b.active indexes both b.players and who, so position and letter belong to the same
            // character.
            const character c = b.players[b.active];
            text[(c.y) * (levelWidth + 1) + c.x - 1] = who[b.active] == cellCode::kesta ? 'k' : 'w';
            std::printf("\n%zu %c\n%s", i + 1, r.moves[i], text.c_str());
        }
    }
    return 0;
}

}  // namespace kw::levels
