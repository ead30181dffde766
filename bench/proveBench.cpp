#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>

#include "editor/proveRun.h"
#include "model/levelLayout.h"
#include "platform/storage/embeddedFiles.h"

namespace {

std::string embedded(std::string_view path) {
    for (const kw::embeddedFile* f = kw::embeddedFileTable(); f->path; ++f)
        if (path == f->path) return {reinterpret_cast<const char*>(f->data), f->size};
    return {};
}

// PROVE on the finale, whose search is larger than the editor's state limit, so this is the
// longest a proof can take: "slices" frames of "slice_ms" each.
void proveToTheLimit(benchmark::State& state) {
    const kw::levels::levelLayout layout = kw::levels::parseLevelBytes(embedded("Levels/lv_100"));
    double slices = 0, seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        kw::proveRun run(layout);
        while (run.step() == kw::proveRun::outcome::running) ++slices;
        benchmark::DoNotOptimize(run.states());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["slices"] = slices / n;
    state.counters["slice_ms"] = 1e3 * seconds / slices;
    state.counters["total_ms"] = 1e3 * seconds / n;
}
BENCHMARK(proveToTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
