/*
 * Runs trimLevel on one level file and writes the reduced level to --out or to stdout. The result
 * is checked with acceptable before anything is written, so a refused level leaves no output file.
 * The summary goes to stderr, which keeps stdout clean enough to redirect into a level file.
 */
#include <algorithm>
#include <cstdio>

#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"
#include "kwlevels/levelTrim.h"

namespace kw::levels {

int runTrim(const argList& args) {
    const commandArgs a(args, {"--out", "--max-states"}, {});
    if (a.positional().size() != 1) throw usageError("trim wants one level FILE");
    solveOptions options;
    options.maxStates = static_cast<std::uint64_t>(a.number("--max-states", 3'000'000, 100, 200'000'000));
    const std::string& file = a.positional()[0];
    const levelLayout level = readLevelFile(file);
    // The last budget follows --max-states but stops at 1,000,000: the default 3,000,000 passes
    // 1,000,000, while --max-states 5000 passes 5000.
    const trimResult t = trimLevel(level, options, std::min<std::uint64_t>(options.maxStates, 1'000'000));
    if (!acceptable(t.report, t.report.players)) {
        std::fprintf(stderr,
                     "kwlevels: %s: not a level trim can work on (unsolvable within %llu states, "
                     "unsettled, walk-straight or no enemy)\n",
                     file.c_str(), static_cast<unsigned long long>(options.maxStates));
        return 1;
    }
    std::string removed;
    // Positions are stored from 0 and shown from 1, so (0,4) prints as (1,5).
    for (const auto& [x, y] : t.removed)
        removed += " (" + std::to_string(x + 1) + "," + std::to_string(y + 1) + ")";
    const std::string text = formatLevelText(t.level);
    if (a.value("--out"))
        writeWholeFile(*a.value("--out"), text);
    else
        std::fputs(text.c_str(), stdout);
    std::fprintf(stderr, "removed %zu pieces (column,row)%s; %zu moves, %llu states, %d traps\n",
                 t.removed.size(), removed.c_str(), t.report.search.moves.size(),
                 static_cast<unsigned long long>(t.report.search.states), t.report.space.traps);
    return 0;
}

}  // namespace kw::levels
