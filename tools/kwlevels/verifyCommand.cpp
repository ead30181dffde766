/*
 * Checks the whole shipped set and exits with 1 if a level or a chapter's difficulty curve fails.
 * Worker threads first check each level against the model and the par table, then a single pass
 * looks for duplicate layouts. Unless --model-only is given, the solutions of the levels still
 * without a problem are then replayed in the game binary. All phases share one vector of
 * levelCheck indexed by level number, where the first problem found stays and keeps that level out
 * of later phases.
 */
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "kwlevels/chapters.h"
#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"
#include "kwlevels/difficultyCurve.h"
#include "kwlevels/gameReplay.h"
#include "kwlevels/generator.h"
#include "model/parTable.h"

namespace kw::levels {

namespace {

// Everything learned about one level. moves is filled only when the level passed the checks on its
// layout and was solved, so non-empty moves also mean that layout and states can be used, even if
// a later check set a problem.
struct levelCheck {
    std::string problem;  // empty when the model checks pass
    std::string moves;
    std::uint64_t states = 0;
    levelLayout layout;
    replayResult replay;
    bool replayed = false;
};

// Prefers a game lying next to the running program, found through /proc/self/exe, and falls back
// to the path fixed at build time. With the error code overload, a link that cannot be read leads
// to the fallback instead of an exception.
std::filesystem::path defaultGame() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = self.parent_path() / "kestawenna";
        if (std::filesystem::exists(beside)) return beside;
    }
    return KW_DEFAULT_GAME;
}

// Stops at the first problem, so later tests can rely on earlier ones. It runs on several threads
// at once and writes only to c, which belongs to level n alone.
void checkModel(const std::filesystem::path& dir, int n, levelCheck& c) {
    const auto binary = shippedLevelPath(dir, n), source = levelSourcePath(dir, n);
    if (!std::filesystem::exists(binary)) {
        c.problem = "missing " + binary.string();
        return;
    }
    try {
        // The binary file is the one analysed; the text source only has to parse to the same
        // layout. A failure to read or parse either of them becomes this level's problem text and
        // does not end the run.
        c.layout = parseLevelBytes(readWholeFile(binary));
        if (!std::filesystem::exists(source))
            c.problem = "missing its text source " + source.string();
        else if (readLevelFile(source) != c.layout)
            c.problem = "differs from its text source (run kwlevels convert " + source.string() + " " +
                        binary.string() + ")";
    } catch (const std::exception& e) {
        c.problem = e.what();
    }
    if (!c.problem.empty()) return;
    const levelReport r = analyseLevel(c.layout);
    c.states = r.search.states;
    // The order decides which message is shown: faults of the layout come before the solver's
    // result, so a level without enemies is reported as that and not as unsolved.
    if (r.players < 1 || r.players > 2)
        c.problem = std::to_string(r.players) + " characters (a level has one or two)";
    else if (r.enemies == 0)
        c.problem = "no enemy";
    else if (!r.settled)
        c.problem = "starts with something hanging in the air";
    else if (r.trivial)
        c.problem = "can be won by walking straight to the enemies";
    else if (!r.search.solved)
        c.problem = r.search.exhausted ? "no solution" : "no solution within the state limit";
    else
        c.moves = r.search.moves;
    // Compared move for move, so a different solution of equal length fails too. Since c.moves is
    // already set, such a level still counts in the difficulty curve.
    if (c.problem.empty() && knownSolution(n) != c.moves)
        c.problem = "the par table holds \"" + std::string(knownSolution(n)) + "\", the solver finds \"" +
                    c.moves + "\" (run kwlevels par)";
    // The dead end search starts from a known solution, so it runs only for levels that have
    // passed so far, and only from firstLevelWithDeadEnd on.
    if (!c.problem.empty() || n < firstLevelWithDeadEnd) return;
    const deadEnd d = findDeadEnd(board::fromLayout(c.layout), c.moves);
    // An undecided search fails as well; otherwise a level too large to explore would pass without
    // an answer.
    if (!d.decided)
        c.problem = "too large to tell whether a move leads into a dead end";
    else if (!d.found)
        c.problem = "no move leads into a dead end: nothing to think about before moving";
}

// Every chapter large enough to judge must climb; each problem is a line of its own, named by chapter.
int checkCurve(const std::vector<levelCheck>& checks) {
    std::vector<std::uint64_t> states(checks.size(), 0);
    // Tests moves, not problem: a solved level that failed for another reason, such as a stale par
    // entry, still has a meaningful state count. The others stay 0.
    for (std::size_t n = 1; n < checks.size(); ++n)
        if (!checks[n].moves.empty()) states[n] = checks[n].states;
    int failed = 0;
    for (const chapterCurve& c : difficultyCurve(states)) {
        const auto problems = curveProblems(c);
        for (const std::string& p : problems)
            std::printf("chapter %d  FAIL  %s\n", c.chapter->number, p.c_str());
        // Chapters that were not judged and have no problems print nothing.
        if (c.checked && problems.empty())
            std::printf("chapter %d  ok    rank correlation %.2f, steepest step %.1f times\n",
                        c.chapter->number, c.correlation, steepestStep(c));
        failed += !problems.empty();
    }
    return failed;
}

}  // namespace

int runVerify(const argList& args) {
    const commandArgs a(args, {"--game", "--levels", "--jobs", "--timeout"}, {"--model-only"});
    if (!a.positional().empty()) throw usageError("verify takes options only");
    std::filesystem::path dir =
        a.value("--levels") ? std::filesystem::path(*a.value("--levels")) : defaultLevelsDir();
    dir = std::filesystem::absolute(dir).lexically_normal();  // so it always has a parent
    // A trailing slash leaves an empty last component: "/data/Levels/" becomes "/data/Levels".
    // Without this step the folder name test below would refuse it, and parent_path would give the
    // folder itself.
    if (dir.filename().empty()) dir = dir.parent_path();
    const std::filesystem::path game =
        a.value("--game") ? std::filesystem::path(*a.value("--game")) : defaultGame();
    const bool modelOnly = a.has("--model-only");
    const int jobs = static_cast<int>(a.number("--jobs", 4, 1, 64));
    const double timeout = static_cast<double>(a.number("--timeout", 120, 1, 3600));
    // Replays point the game's resource folder at the files on disk, so a level edited since the game
    // was built is the one checked. The game reads "Levels/lv_NNN" there: with any other folder name
    // it would silently replay its built-in copies instead.
    bool replays = !modelOnly;
    // Refused before any level is checked, so a wrong folder costs no solver time.
    if (replays && dir.filename() != "Levels")
        throw usageError("--levels " + dir.string() +
                         ": the game reads levels as Levels/lv_NNN, so replays need a folder named Levels "
                         "(or check the model alone with --model-only)");
    const std::filesystem::path resourceRoot = dir.parent_path();
    if (replays && access(game.c_str(), X_OK) != 0) {
        std::printf(
            "no game binary at %s: build kestawenna, pass --game PATH, or check the levels alone with "
            "--model-only\n",
            game.string().c_str());
        return 1;
    }

    // Sized once and never resized, so the threads can hold references into it. Slot 0 is unused.
    std::vector<levelCheck> checks(shippedLevels + 1);
    // Hands out level numbers: each fetch gives a number to exactly one thread, so no two threads
    // write the same slot and no lock is needed. Slow levels do not hold up the other threads.
    std::atomic<int> next{1};
    auto worker = [&] {
        for (int n = next++; n <= shippedLevels; n = next++) checkModel(dir, n, checks[n]);
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < jobs; ++i) pool.emplace_back(worker);
    // Joining here makes all model results visible to the single-threaded steps that follow.
    for (auto& t : pool) t.join();

    // The later level gets the blame and names the lowest match: if 3, 7 and 9 are equal, 7 and 9
    // both point to 3. Requiring moves of the earlier level skips layouts that were never read,
    // which would be equal to each other by default.
    for (int n = 1; n <= shippedLevels; ++n)
        for (int m = 1; m < n && checks[n].problem.empty(); ++m)
            if (checks[m].layout == checks[n].layout && !checks[m].moves.empty())
                checks[n].problem = "the same layout as level " + std::to_string(m);

    if (replays) {
        // One replay first: a game that cannot replay yet says so once, clearly, instead of 100 times.
        int first = 1;
        while (first <= shippedLevels && !checks[first].problem.empty()) ++first;
        // If no level is free of problems, first is shippedLevels + 1 and there is nothing to try.
        if (first <= shippedLevels) {
            levelCheck& c = checks[first];
            c.replay = replayInGame(game, first, c.moves, timeout, resourceRoot);
            c.replayed = true;
            if (c.replay.result == replayResult::outcome::gameRefused) {
                std::printf(
                    "the game at %s cannot replay solutions yet (it said: %s)\n"
                    "no replay was run; `kwlevels verify --model-only` checks everything else\n",
                    game.string().c_str(), c.replay.detail.c_str());
                // Keeps the replay threads from starting. The levels still without a problem are
                // marked as failed, so a run that asked for replays cannot pass without them;
                // levels with a problem of their own keep that message.
                replays = false;
                c.problem = "not replayed: the game does not support --level/--play";
                for (int n = first + 1; n <= shippedLevels; ++n)
                    if (checks[n].problem.empty()) checks[n].problem = "not replayed";
            }
        }
        // Levels before first all have a problem and first itself is done, so the shared counter
        // restarts just after it.
        next = first + 1;
        auto replayer = [&] {
            for (int n = next++; n <= shippedLevels; n = next++) {
                levelCheck& c = checks[n];
                if (!c.problem.empty()) continue;
                c.replay = replayInGame(game, n, c.moves, timeout, resourceRoot);
                c.replayed = true;
            }
        };
        // The old threads are already joined; left in the pool, they would make the second round
        // of joins throw.
        pool.clear();
        if (replays)
            for (int i = 0; i < jobs; ++i) pool.emplace_back(replayer);
        for (auto& t : pool) t.join();
    }

    int failed = 0;
    for (int n = 1; n <= shippedLevels; ++n) {
        levelCheck& c = checks[n];
        // Only levels that were replayed are judged by the game's outcome, so with --model-only
        // the model checks alone decide.
        if (c.problem.empty() && c.replayed && c.replay.result != replayResult::outcome::won)
            c.problem = "the game did not win the level with " + c.moves + " (" + c.replay.detail + ")";
        const bool ok = c.problem.empty();
        failed += !ok;
        if (ok)
            std::printf("level %3d  ok    %3zu moves  %9llu states  %s%s\n", n, c.moves.size(),
                        static_cast<unsigned long long>(c.states), c.moves.c_str(),
                        c.replayed ? "  won in the game" : "");
        else
            std::printf("level %3d  FAIL  %s\n", n, c.problem.c_str());
    }
    std::printf("%d levels: %d passed, %d failed%s\n", shippedLevels, shippedLevels - failed, failed,
                modelOnly ? " (model only, no replays)" : "");
    const int steepChapters = checkCurve(checks);
    // Chapter failures are not part of the level totals printed above, so a run with every level
    // passed can still return 1.
    return failed || steepChapters ? 1 : 0;
}

}  // namespace kw::levels
