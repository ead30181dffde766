#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/soundLibrary.h"
#include "platform/storage/embeddedFiles.h"

namespace {

// The busiest moment of play: a theme tune and three effects at once, rendered in buffers of
// 1024 frames as the audio device asks for them. "core%" is the share of one core that this
// takes in real time.
void mixTuneAndThreeEffects(benchmark::State& state) {
    const kw::soundLibrary& lib = kw::sounds();
    kw::mixer m;
    m.play(lib.get("caves"), 1.0f, true);
    m.play(lib.get("rockSlide"), 1.0f, true);
    m.play(lib.get("confetti"), 1.0f, true);
    m.play(lib.get("walk2"), 1.0f, true);
    std::vector<float> out(1024);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        m.render(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double audioSeconds = static_cast<double>(state.iterations()) * 1024 / kw::mixer::sampleRate;
    state.counters["core%"] = 100.0 * spent.count() / audioSeconds;
}
BENCHMARK(mixTuneAndThreeEffects);

// Start-up: parsing every source and rendering every effect.
void buildSoundLibrary(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const kw::embeddedFile* f = kw::embeddedFileTable(); f->path; ++f) {
        const std::string path = f->path;
        if (path.rfind("src/content/audio/", 0) == 0)
            files.emplace_back(path, std::string(reinterpret_cast<const char*>(f->data), f->size));
    }
    for (auto _ : state) {
        auto lib = kw::soundLibrary::fromSources(files);
        benchmark::DoNotOptimize(lib);
    }
}
BENCHMARK(buildSoundLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
