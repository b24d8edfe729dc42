// reDrawMask calls per second along a rubbing stroke whose points are gw(20)
// apart, as the screens interpolate them, at 768x1024 and 1536x2048. The
// brush is a 64 px soft disc scaled with the window (as the game scales
// "bar.png"), or kept at 64 px to show that the window's size itself does not
// count: a rub costs what the brush covers.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/platform/HeadlessContextEGL.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "masks/CCMask.h"

#include "bench/Usage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kBrushSide = 64;
// Points per touch event before the GL is made to finish, so the fill is
// counted.
constexpr int kPointsPerEvent = 16;

mk::Texture2D* softDisc(int side) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side) * 4, 255);
    const float r = static_cast<float>(side) * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(y) * side + x) * 4 + 3] =
                static_cast<std::uint8_t>(a * 255);
        }
    return mk::Texture2D::createWithRGBA(side, side, rgba.data());
}

// An opaque window-sized face stand-in: a gradient.
mk::Sprite* backdrop(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(200 + 55 * x / w);
            p[1] = static_cast<std::uint8_t>(150 + 50 * y / h);
            p[2] = 140;
            p[3] = 255;
        }
    mk::Sprite* s = mk::Sprite::createWithTexture(mk::Texture2D::createWithRGBA(w, h, rgba.data()));
    s->setPosition(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    return s;
}

void BM_ReDrawMask(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const bool brushFollowsWindow = state.range(2) != 0;
    auto context = mk::createHeadlessContext(w, h);
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    {
        mk::GLES2Renderer renderer(*context);
        mk::Director::getInstance()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        const float scale = static_cast<float>(w) / 768.0f;
        const float spacing = 20.0f * scale; // gw(20)

        mk::RefPtr<mk::Layer> face = mk::Layer::create();
        face->addChild(backdrop(w, h));
        mk::RefPtr<mk::Sprite> colour = backdrop(w, h);
        colour->setColor({255, 120, 160});
        face->addChild(colour);
        mk::RefPtr<mk::Sprite> brush = mk::Sprite::createWithTexture(softDisc(kBrushSide));
        if (brushFollowsWindow) brush->setScale(scale);
        mk::RefPtr<CCMask> mask = CCMask::createMaskForObject(face, brush);
        mask->mask();
        mask->setMask(brush);
        mask->setObject(colour);
        mask->maskWithoutClear();
        colour->setVisible(false);
        glFinish();

        // A stroke that sweeps back and forth across the window.
        const float margin = static_cast<float>(kBrushSide) * scale;
        float x = margin, y = margin, dx = spacing;
        int points = 0;
        for (auto _ : state) {
            brush->setPosition(x, y);
            mask->reDrawMask();
            x += dx;
            if (x > static_cast<float>(w) - margin || x < margin) {
                dx = -dx;
                x += 2 * dx;
                y += spacing;
                if (y > static_cast<float>(h) - margin) y = margin;
            }
            if (++points % kPointsPerEvent == 0) glFinish();
        }
        glFinish();
        state.SetItemsProcessed(state.iterations());
        state.counters["brush_px"] =
            static_cast<double>(brush->getContentSize().width * brush->getScaleX() *
                                brush->getContentSize().height * brush->getScaleY());
        mask.reset();
        mk::AutoreleasePool::current().drain();
    }
}

// Args: window width, height, whether the brush scales with the window.
// GL work runs on the driver's threads: wall time is what counts.
BENCHMARK(BM_ReDrawMask)
    ->ArgNames({"w", "h", "scaled_brush"})
    ->Args({768, 1024, 1})
    ->Args({1536, 2048, 1})
    ->Args({1536, 2048, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

MK_BENCHMARK_MAIN(
    "Usage: bench_masks_redraw [Google Benchmark flags, e.g. --benchmark_filter=REGEX]")
