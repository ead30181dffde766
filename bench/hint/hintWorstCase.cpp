// The hint's worst case: asks findHint, as the game does, from every position met while following
// hints to the win, from the start and from random positions of every shipped level, and prints the
// slowest and 95th-percentile time of a hint and the most heap one hint held at once. A plain
// program, so the web toolchain builds it too and Node runs it with the browser's engine.
//   kw_hint_bench [--positions N] [--seed N] [--budget STATES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "allocationMeter.h"
#include "model/hintSearch.h"
#include "model/parTable.h"
#include "platform/storage/embeddedFiles.h"

namespace {

using namespace kw::levels;

struct settings {
    int positionsPerLevel = 30;  // random positions, besides the start
    int maxRandomMoves = 24;
    unsigned seed = 19;
    std::uint64_t budget = hintStateBudget;
};

struct sample {
    double ms = 0;
    std::size_t heapBytes = 0;  // most held at once during the call, over what was held before it
    std::uint64_t states = 0;
    hint::kind what = hint::kind::none;
    int level = 0;
};

board shippedStart(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "Levels/lv_%03d", level);
    for (const kw::embeddedFile* f = kw::embeddedFileTable(); f->path; ++f)
        if (std::strcmp(f->path, name) == 0)
            return board::fromLayout(parseLevelBytes({reinterpret_cast<const char*>(f->data), f->size}));
    std::fprintf(stderr, "kw_hint_bench: %s is not embedded\n", name);
    std::exit(2);
}

// A player who only does what the hint says, rewinding when told to; history is newest first, as
// the rewind ring gives it.
struct follower {
    int level;
    board start;
    std::string_view path;
    board now;
    std::vector<board> history;
    std::uint64_t budget;

    sample ask(hint& h) const {
        kw::bench::resetPeak();
        const std::size_t before = kw::bench::heapNow().live;
        const auto t0 = std::chrono::steady_clock::now();
        h = findHint(now, start, path, history, budget);
        const auto t1 = std::chrono::steady_clock::now();
        return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
                kw::bench::heapNow().peak - before, h.states, h.what, level};
    }
    bool play(move m) {
        board next = now;
        moveEffects fx;
        if (!applyMove(next, m, fx)) return false;
        history.insert(history.begin(), now);
        now = next;
        return true;
    }
    bool rewind(int steps) {
        if (steps <= 0 || steps > static_cast<int>(history.size())) return false;
        now = history[static_cast<std::size_t>(steps - 1)];
        history.erase(history.begin(), history.begin() + steps);
        return true;
    }
    // Every hint asked on the way goes to `out`; false if the hints did not lead to the win.
    bool followToWin(std::vector<sample>& out) {
        for (int i = 0; i < 2000 && !now.won(); ++i) {
            hint h;
            out.push_back(ask(h));
            const bool taken = h.what == hint::kind::move ? play(h.next) : rewind(h.rewindSteps);
            if (!taken) return false;
        }
        return now.won();
    }
};

const char* kindName(hint::kind k) {
    switch (k) {
        case hint::kind::move:
            return "move";
        case hint::kind::rewind:
            return "rewind";
        case hint::kind::noWayOut:
            return "no way out";
        case hint::kind::none:
            break;
    }
    return "none";
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t rank = static_cast<std::size_t>(p * static_cast<double>(values.size()));
    return values[std::min(rank, values.size() - 1)];
}

void report(const std::vector<sample>& samples, int positions, int unfinished) {
    std::vector<double> all, searched;
    for (const sample& s : samples) {
        all.push_back(s.ms);
        if (s.states > 0) searched.push_back(s.ms);
    }
    const auto slowest = std::max_element(samples.begin(), samples.end(),
                                          [](const sample& a, const sample& b) { return a.ms < b.ms; });
    const auto biggest =
        std::max_element(samples.begin(), samples.end(),
                         [](const sample& a, const sample& b) { return a.heapBytes < b.heapBytes; });
    std::printf("positions %d, hints %zu (%zu searched), not led to the win %d\n", positions, samples.size(),
                searched.size(), unfinished);
    std::printf("time per hint: worst %.2f ms (level %d, %s, %llu states), p95 %.3f ms, median %.3f ms\n",
                slowest->ms, slowest->level, kindName(slowest->what),
                static_cast<unsigned long long>(slowest->states), percentile(all, 0.95),
                percentile(all, 0.5));
    std::printf("searched hints only: p95 %.2f ms, median %.2f ms\n", percentile(searched, 0.95),
                percentile(searched, 0.5));
    std::printf("heap per hint: peak %.2f MiB (level %d, %s, %llu states)\n",
                static_cast<double>(biggest->heapBytes) / (1024.0 * 1024.0), biggest->level,
                kindName(biggest->what), static_cast<unsigned long long>(biggest->states));
}

settings parse(int argc, char** argv) {
    settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const unsigned long long value = std::strtoull(argv[i + 1], nullptr, 10);
        if (name == "--positions")
            s.positionsPerLevel = static_cast<int>(value);
        else if (name == "--seed")
            s.seed = static_cast<unsigned>(value);
        else if (name == "--budget")
            s.budget = value;
        else {
            std::fprintf(stderr, "kw_hint_bench: unknown option %s\n", argv[i]);
            std::exit(2);
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const settings s = parse(argc, argv);
    std::mt19937 random(s.seed);
    std::vector<sample> samples;
    int positions = 0, unfinished = 0;
    for (int level = 1; level <= parTableLevels; ++level) {
        const board start = shippedStart(level);
        for (int trial = 0; trial <= s.positionsPerLevel; ++trial) {
            follower f{level, start, knownSolution(level), start, {}, s.budget};
            // Trial 0 is the start itself; the others walk up to maxRandomMoves random moves first.
            const int randomMoves = trial == 0 ? 0 : static_cast<int>(random() % (s.maxRandomMoves + 1));
            for (int i = 0; i < randomMoves && !f.now.won(); ++i)
                f.play(static_cast<move>(random() % moveCount));
            if (f.now.won()) continue;
            ++positions;
            if (!f.followToWin(samples)) ++unfinished;
        }
    }
    report(samples, positions, unfinished);
    return 0;
}
