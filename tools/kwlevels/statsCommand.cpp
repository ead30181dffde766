/*
 * Prints one row per level with its solver and exploration figures, either as aligned text or as a
 * Markdown table. The list of files is built first, from the command line or from the shipped
 * level numbers, and one loop then analyses each file that is present and prints its row at once.
 * That loop also collects the states searched per numbered level, which --curve turns into a
 * per-chapter table at the end. The exit code is 1 when a level read lacks a solution or has a
 * wrong number of characters.
 */
#include <chrono>
#include <cstdio>
#include <string>

#include "kwlevels/chapters.h"
#include "kwlevels/commandArgs.h"
#include "kwlevels/commands.h"
#include "kwlevels/difficultyCurve.h"
#include "kwlevels/levelStats.h"

namespace kw::levels {

namespace {

// One row to print. Only the scan of the shipped numbers can set missing, so a missing entry has a
// level from 1 to shippedLevels.
struct entry {
    std::string name;
    int level = 0;  // 0 when the file is not a shipped level
    std::filesystem::path path;
    bool missing = false;
};

// "lv_NNN" or "lv_NNN.txt".
int levelNumberOf(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    // A longer name must equal its own first six characters plus ".txt", so "lv_012.bak" and
    // "lv_0123" give 0. Names shorter than six fail as well, which keeps name[3] to name[5] in
    // range below.
    if (!name.starts_with("lv_") || (name.size() != 6 && name != name.substr(0, 6) + ".txt")) return 0;
    int n = 0;
    for (int i = 3; i < 6; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        // "lv_042" goes 0, 4, 42. "lv_000" ends at 0 and so counts as not shipped.
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// Names follow cell order, so a level with both reads "Kesta + Wenna" or "Wenna + Kesta" depending
// on which cell comes first; without characters the text is empty.
std::string characterNames(const levelLayout& level) {
    std::string out;
    for (cellCode c : level.cells) {
        if (c != cellCode::kesta && c != cellCode::wenna) continue;
        if (!out.empty()) out += " + ";
        out += c == cellCode::kesta ? "Kesta" : "Wenna";
    }
    return out;
}

// Joins the chapter's spikes into one table cell: level 12 at ratio 3.46 followed by a too steep
// level 15 at 8 gives "12 3.5x, 15 8.0x (too steep)".
std::string spikeList(const chapterCurve& c) {
    std::string out;
    for (const curveStep& s : c.spikes) {
        char text[64];
        std::snprintf(text, sizeof text, "%s%d %.1fx%s", out.empty() ? "" : ", ", s.level, s.ratio,
                      s.tooSteep ? " (too steep)" : "");
        out += text;
    }
    return out.empty() ? "none" : out;
}

// Per chapter: how well the states searched follow the level order, and every level that is harder
// than all before it in its chapter, by how much.
void printCurve(const std::vector<std::uint64_t>& states, bool markdown) {
    if (markdown) {
        std::printf(
            "\n| chapter | levels | rank correlation | check | harder than every earlier level (times the "
            "hardest before) |\n");
        std::printf("|---:|---:|---:|---|---|\n");
    } else {
        std::printf("\n%-8s %6s %11s %-6s %s\n", "chapter", "levels", "correlation", "check",
                    "harder than every earlier level (times the hardest before)");
    }
    for (const chapterCurve& c : difficultyCurve(states)) {
        // Chapters without levels to compare get no row, for instance when only a few files were
        // named.
        if (c.levels == 0) continue;
        // A dash means the chapter was not judged, which is different from passing.
        const char* check = !c.checked ? "-" : c.passes() ? "ok" : "FAIL";
        if (markdown)
            std::printf("| %d | %d | %.2f | %s | %s |\n", c.chapter->number, c.levels, c.correlation, check,
                        spikeList(c).c_str());
        else
            std::printf("%-8d %6d %11.2f %-6s %s\n", c.chapter->number, c.levels, c.correlation, check,
                        spikeList(c).c_str());
    }
}

}  // namespace

int runStats(const argList& args) {
    const commandArgs a(args, {"--levels", "--max-states", "--explore"}, {"--markdown", "--curve"});
    const bool markdown = a.has("--markdown");
    // Indexed by level number, with slot 0 unused. A slot that stays 0 stands for a level that was
    // missing, unsolved or not among the files.
    std::vector<std::uint64_t> curveStates(shippedLevels + 1, 0);
    solveOptions options;
    options.maxStates = static_cast<std::uint64_t>(a.number("--max-states", 30'000'000, 1, 200'000'000));
    // A separate budget from --max-states: this one limits the exploration behind the trap and
    // dead state figures, not the search for a solution.
    const auto explore = static_cast<std::uint64_t>(a.number("--explore", 2'000'000, 0, 200'000'000));
    std::vector<entry> files;
    if (a.positional().empty()) {
        // --levels matters only here; when files are named on the command line it is not looked
        // at.
        const std::filesystem::path dir =
            a.value("--levels") ? std::filesystem::path(*a.value("--levels")) : defaultLevelsDir();
        for (int n = 1; n <= shippedLevels; ++n) {
            const auto p = shippedLevelPath(dir, n);
            // An absent shipped level is recorded, not treated as an error, so a partly finished
            // set can still be listed.
            files.push_back({p.filename().string(), n, p, !std::filesystem::exists(p)});
        }
    } else {
        // missing keeps its default of false, so a named file that does not exist goes on to
        // readLevelFile and is not listed as unshipped.
        for (const std::string& f : a.positional()) files.push_back({f, levelNumberOf(f), f});
    }
    if (markdown) {
        std::printf(
            "| level | chapter | theme | characters | enemies | moves | states | branching | traps | "
            "mechanics used |\n");
        std::printf("|---:|---:|---|---|---|---:|---:|---:|---:|---|\n");
    } else {
        std::printf("%-24s %7s %5s %7s %9s %6s %5s %5s  %s\n", "level", "players", "enemy", "moves", "states",
                    "branch", "traps", "dead%", "mechanics");
    }
    int failures = 0;
    std::uint64_t totalStates = 0;
    const auto begin = std::chrono::steady_clock::now();
    int missing = 0;
    for (const entry& e : files) {
        if (e.missing) {
            ++missing;
            const chapterInfo& c = chapterOf(e.level);
            if (markdown)
                std::printf("| %d | %d | %s | not shipped yet | | | | | | |\n", e.level, c.number,
                            std::string(c.theme).c_str());
            // Skipped before any analysis, so a missing level adds neither to the failures nor to
            // the total of states.
            continue;
        }
        const levelLayout level = readLevelFile(e.path);
        const levelReport r = analyseLevel(level, options, explore);
        // Trap and dead state figures are shown only for a complete exploration; a partial one
        // would give numbers that depend on the budget.
        const std::string traps = r.space.complete ? std::to_string(r.space.traps) : "-";
        const std::string dead =
            r.space.complete
                ? std::to_string(100 * r.space.deadStates / std::max<std::uint64_t>(1, r.space.states))
                : "-";
        totalStates += r.search.states;
        // Unsolved levels stay out of the curve, because their count says where the search
        // stopped, not how hard the level is. Files without a level number have no slot.
        if (e.level && r.search.solved) curveStates[e.level] = r.search.states;
        // Being unsettled or trivial does not count as a failure here; the text table only tags
        // such a row.
        const bool ok = r.players >= 1 && r.players <= 2 && r.search.solved;
        failures += !ok;
        const std::string moves = r.search.solved ? std::to_string(r.search.moves.size()) : "none";
        if (markdown) {
            // chapterOf is asked only for numbered levels; for other files the pointer stays null
            // and both chapter cells are left empty.
            const chapterInfo* c = e.level ? &chapterOf(e.level) : nullptr;
            std::string enemies;
            // Two monsters and one ghost read "2 monsters, 1 ghost"; a kind with count 0 is left
            // out.
            if (r.monsters) enemies += std::to_string(r.monsters) + " monster" + (r.monsters > 1 ? "s" : "");
            if (r.ghosts)
                enemies += (enemies.empty() ? "" : ", ") + std::to_string(r.ghosts) + " ghost" +
                           (r.ghosts > 1 ? "s" : "");
            std::printf("| %s | %s | %s | %s | %s | %s | %llu | %.2f | %s | %s |\n",
                        e.level ? std::to_string(e.level).c_str() : e.name.c_str(),
                        c ? std::to_string(c->number).c_str() : "", c ? std::string(c->theme).c_str() : "",
                        characterNames(level).c_str(), enemies.c_str(), moves.c_str(),
                        static_cast<unsigned long long>(r.search.states), r.search.branching(), traps.c_str(),
                        mechanicsList(r).c_str());
        } else {
            std::printf("%-24s %7d %5d %7s %9llu %6.2f %5s %5s  %s%s%s\n", e.name.c_str(), r.players,
                        r.enemies, moves.c_str(), static_cast<unsigned long long>(r.search.states),
                        r.search.branching(), traps.c_str(), dead.c_str(), mechanicsList(r).c_str(),
                        r.settled ? "" : "  [unsettled]", r.trivial ? "  [walks straight]" : "");
        }
    }
    // Has to wait for the loop, since each chapter is judged on the states of all its levels.
    if (a.has("--curve")) printCurve(curveStates, markdown);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Left out in Markdown, so that output holds tables only.
    if (!markdown)
        std::printf("%zu levels, %d without a solution, %llu states, %.2f s%s\n", files.size() - missing,
                    failures, static_cast<unsigned long long>(totalStates), seconds,
                    missing ? (", " + std::to_string(missing) + " not shipped yet").c_str() : "");
    // Levels not shipped yet do not affect the exit code.
    return failures ? 1 : 0;
}

}  // namespace kw::levels
