// Brush passes per second into a window-sized render target: one pass is what a
// rubbing stroke does per point (begin, alpha-only colour mask, one 40 px soft
// brush, full mask, end), finished on the GL so the fill is counted.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/render/platform/HeadlessContextEGL.h"

#include "bench/Usage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

mk::RefPtr<mk::Texture2D> softBrush(int side) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side) * 4, 255);
    const float r = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(y) * side + x) * 4 + 3] =
                static_cast<std::uint8_t>(a * a * 255);
        }
    return mk::Texture2D::createWithRGBA(side, side, rgba.data());
}

// passesPerFinish: 1 measures one pass from start to pixels in memory; a
// larger count measures throughput along a stroke, where passes queue up.
void brushPasses(benchmark::State& state, int passesPerFinish) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    auto context = mk::createHeadlessContext(w, h);
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    {
        mk::GLES2Renderer renderer(*context);
        mk::RenderTarget target(w, h);
        mk::RefPtr<mk::Texture2D> brush = softBrush(40);
        target.beginWithClear(0.8f, 0.6f, 0.5f, 1.0f);
        target.end();
        glFinish();

        mk::QuadCommand quad;
        quad.texture = brush;
        quad.textureRect = mk::Rect(0, 0, 40, 40);
        quad.size = mk::Size(40, 40);
        quad.blend = {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
        quad.color = {255, 255, 255, 128};
        int step = 0;
        for (auto _ : state) {
            // Walk the brush along a stroke, as a finger would.
            const float x = static_cast<float>((step * 3) % (w - 40));
            const float y = static_cast<float>((step * 2) % (h - 40));
            ++step;
            quad.transform = mk::AffineTransform::translation(x, y);
            target.begin();
            renderer.setColorMask(false, false, false, true);
            renderer.drawQuad(quad);
            renderer.setColorMask(true, true, true, true);
            target.end();
            if (step % passesPerFinish == 0) glFinish();
        }
        glFinish();
        state.SetItemsProcessed(state.iterations());
        mk::AutoreleasePool::current().drain();
    }
}

void BM_BrushPass(benchmark::State& state) {
    brushPasses(state, 1);
}
void BM_BrushStroke(benchmark::State& state) {
    brushPasses(state, 32);
}

// GL work runs on the driver's threads: wall time is what counts.
BENCHMARK(BM_BrushPass)
    ->Args({768, 1024})
    ->Args({1536, 2048})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrushStroke)
    ->Args({768, 1024})
    ->Args({1536, 2048})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

MK_BENCHMARK_MAIN(
    "Usage: bench_render_brush [Google Benchmark flags, e.g. --benchmark_filter=REGEX]")
