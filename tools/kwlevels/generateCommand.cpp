/*
 * Turns the generate options into one generateOptions value, then calls generateLevel once per
 * seed and writes each level as text with a one-line summary. The options are filled once and
 * shared by the runs; between runs only the seed changes, and both the file name and the progress
 * line read it from there. Results go to stdout or to files, progress and failures to stderr, so
 * the two can be redirected apart.
 */
#include <cstdio>

#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"
#include "kwlevels/generator.h"

namespace kw::levels {

int runGenerate(const argList& args) {
    const commandArgs a(args,
                        {"--seed", "--target", "--chapter", "--count", "--steps", "--from", "--out",
                         "--max-states", "--palette"},
                        {"--keep-structure", "--shuffle-only"});
    if (!a.positional().empty()) throw usageError("generate takes options only");
    if (!a.value("--seed") || !a.value("--target"))
        throw usageError("generate wants --seed S and --target N");
    generateOptions options;
    options.seed = static_cast<std::uint64_t>(a.number("--seed", 1, 0, INT64_MAX));
    options.target = static_cast<int>(a.number("--target", 20, 1, 400));
    options.chapter = static_cast<int>(a.number("--chapter", 1, 1, 9));
    options.steps = static_cast<int>(a.number("--steps", 600, 1, 1'000'000));
    options.maxStates = static_cast<std::uint64_t>(a.number("--max-states", 400'000, 100, 100'000'000));
    const int count = static_cast<int>(a.number("--count", 1, 1, 1000));
    if (a.value("--from")) options.start = readLevelFile(*a.value("--from"));
    // Shuffling alone implies fixed walls and ladders, because mutate refuses a swap that touches
    // them only when keepStructure is set.
    options.keepStructure = a.has("--keep-structure") || a.has("--shuffle-only");
    options.shuffleOnly = a.has("--shuffle-only");
    if (a.value("--palette")) options.palette = *a.value("--palette");
    const auto out = a.value("--out");
    if (out) std::filesystem::create_directories(*out);
    // Reads the seed at the time of the call, so one lambda names every run's file: chapter 2 with
    // seed 7 gives gen_c2_s7.txt. It dereferences `out`, so call it only when --out was given.
    const auto outPath = [&] {
        return std::filesystem::path(*out) /
               ("gen_c" + std::to_string(options.chapter) + "_s" + std::to_string(options.seed) + ".txt");
    };
    options.onBest = [&](int step, const generated& g) {
        std::fprintf(stderr, "seed %llu step %d/%d: %zu moves, %llu states, %d traps\n",
                     static_cast<unsigned long long>(options.seed), step, options.steps,
                     g.report.search.moves.size(), static_cast<unsigned long long>(g.report.search.states),
                     g.report.space.traps);
        // A run stopped early still leaves its best level so far (untrimmed) on disk.
        if (out) writeWholeFile(outPath(), formatLevelText(g.level));
    };

    int made = 0;
    // The seed advances in the loop header, so a failed seed is passed over too: --seed 5 --count
    // 3 tries 5, 6 and 7.
    for (int i = 0; i < count; ++i, ++options.seed) {
        const auto g = generateLevel(options);
        if (!g) {
            std::fprintf(stderr, "seed %llu: no acceptable level found in %d steps\n",
                         static_cast<unsigned long long>(options.seed), options.steps);
            continue;
        }
        ++made;
        const std::string text = formatLevelText(g->level);
        const std::string summary = "seed " + std::to_string(options.seed) + ": " +
                                    std::to_string(g->report.search.moves.size()) + " moves " +
                                    g->report.search.moves + ", " + std::to_string(g->report.search.states) +
                                    " states; " + mechanicsList(g->report);
        if (out) {
            const auto path = outPath();
            // Same path as the progress callback used, so the trimmed level replaces the untrimmed
            // one.
            writeWholeFile(path, text);
            std::printf("%s: %s\n", path.string().c_str(), summary.c_str());
        } else {
            std::printf("%s%s\n\n", text.c_str(), summary.c_str());
        }
    }
    // One level made is enough for success; the status is 1 only when no seed gave a level.
    return made ? 0 : 1;
}

}  // namespace kw::levels
