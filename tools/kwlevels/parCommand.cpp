/*
 * Solves the shipped levels on several threads and writes their shortest solutions out as a C++
 * source table. runPar passes the strings from solveShippedLevels to parTableSource and saves the
 * text. A level that fails makes the solving step throw before anything is written, so an existing
 * table is not replaced by a partial one.
 */
#include <atomic>
#include <cstdio>
#include <thread>

#include "kwlevels/chapters.h"
#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"
#include "kwlevels/parSource.h"
#include "model/solver.h"

namespace kw::levels {

std::vector<std::string> solveShippedLevels(const std::filesystem::path& dir, int jobs) {
    // Indexed by level number, so slot 0 stays unused. Neither vector may be resized while the
    // workers run.
    std::vector<std::string> solutions(shippedLevels + 1);
    std::vector<std::string> problems(shippedLevels + 1);
    std::atomic<int> next{1};
    auto worker = [&] {
        // The atomic increment gives each number to one worker, so each slot has a single writer
        // and needs no lock.
        for (int n = next++; n <= shippedLevels; n = next++) {
            try {
                const solveResult r =
                    solve(board::fromLayout(parseLevelBytes(readWholeFile(shippedLevelPath(dir, n)))));
                if (r.solved)
                    solutions[n] = r.moves;
                else
                    problems[n] = "no solution";
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would end the program, so its text is
                // kept for the calling thread to report.
                problems[n] = e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < jobs; ++i) pool.emplace_back(worker);
    // The results may be read only after the joins, which also make the workers' writes visible
    // here.
    for (auto& t : pool) t.join();
    // Reports the lowest failing level, whichever worker finished first.
    for (int n = 1; n <= shippedLevels; ++n)
        if (!problems[n].empty()) throw std::runtime_error("level " + std::to_string(n) + ": " + problems[n]);
    return solutions;
}

std::string parTableSource(const std::vector<std::string>& solutions) {
    std::string out =
        "// Written by `kwlevels par` from the shipped levels; `kwlevels verify` fails when it is stale.\n"
        "#include \"model/parTable.h\"\n\n#include <array>\n\nnamespace kw::levels {\n\nnamespace {\n\n"
        "constexpr std::array<std::string_view, parTableLevels> solutions = {\n";
    // Skips the unused slot 0, so level 1 lands at index 0 of the written table, matching the
    // `level - 1` in its lookup.
    for (std::size_t n = 1; n < solutions.size(); ++n) out += "    \"" + solutions[n] + "\",\n";
    // In the written code a level outside the table gets an empty solution and therefore a par of
    // 0.
    out +=
        "};\n\n}  // namespace\n\n"
        "std::string_view knownSolution(int level) {\n"
        "    return level >= 1 && level <= parTableLevels ? solutions[static_cast<std::size_t>(level - 1)] : "
        "std::string_view{};\n}\n\n"
        "int parOf(int level) { return static_cast<int>(knownSolution(level).size()); }\n\n"
        "}  // namespace kw::levels\n";
    return out;
}

int runPar(const argList& args) {
    const commandArgs a(args, {"--levels", "--out", "--jobs"}, {});
    if (!a.positional().empty()) throw usageError("par takes options only");
    const std::filesystem::path dir =
        a.value("--levels") ? std::filesystem::path(*a.value("--levels")) : defaultLevelsDir();
    const std::filesystem::path out =
        a.value("--out") ? std::filesystem::path(*a.value("--out")) : defaultParTablePath();
    const int jobs = static_cast<int>(a.number("--jobs", 4, 1, 64));
    const auto solutions = solveShippedLevels(dir, jobs);
    writeWholeFile(out, parTableSource(solutions));
    std::printf("wrote the par of %d levels to %s\n", shippedLevels, out.string().c_str());
    return 0;
}

}  // namespace kw::levels
