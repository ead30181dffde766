#include <benchmark/benchmark.h>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/frame/rasteriser.h"
#include "platform/render/camera.h"
#include "platform/render/framebuffer.h"
#include "platform/render/spriteRenderer.h"

namespace kw {
namespace {

// 16 × 16 cells: opaque tiles plus see-through overlays (a quarter of the pixels transparent),
// like a level's walls, backdrops, shadows and pieces.
sprite makeTile(bool seeThrough, std::uint8_t shade) {
    sprite s;
    s.name = seeThrough ? "overlay" : "tile";
    s.width = s.height = 16;
    s.pixels.resize(256);
    for (int i = 0; i < 256; ++i) {
        const bool hole = seeThrough && (i % 4 == 0);
        s.pixels[i] = {shade, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - shade),
                       static_cast<std::uint8_t>(hole ? 0 : 255)};
    }
    return s;
}

// A level-sized scene: a 2:1 view of 18 × 9 cells with 300 sprites on the cell grid in mixed
// sorting orders, the camera placed as a level places it.
void rasteriseLevelFrame(benchmark::State& state) {
    const sprite tile = makeTile(false, 90), overlay = makeTile(true, 200);
    world w;
    w.registerScene("level", [](scene&) {});
    w.loadSceneAdditive("level");
    auto& cam = w.createObject("camera").addComponent<camera>();
    cam.object().localPosition = {8.5f, -4, -10};
    randomGenerator rng(1);
    for (int i = 0; i < 300; ++i) {
        auto& o = w.createObject("piece");
        o.localPosition = {static_cast<float>(i % 18), -static_cast<float>((i / 18) % 9), 0};
        auto& r = o.addComponent<spriteRenderer>(i % 3 ? &tile : &overlay, rng.range(0, 4));
        r.flipX = i % 5 == 0;
    }
    framebuffer fb = framebuffer::forAspect(2);
    for (auto _ : state) {
        renderWorld(w, fb);
        benchmark::DoNotOptimize(fb.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(rasteriseLevelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace kw
