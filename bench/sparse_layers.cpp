// What showing a mostly transparent layer costs, in window fills: the spa
// towel (a window-sized picture, most of it transparent) and a window-sized
// compositor target with paint on the cheeks only, each drawn over a
// window-sized target as a frame would, GL finished, beside one window fill
// (a full-window opaque picture) timed in the same run. Three ways: whole
// (no trimming at all), cut to the bounding box (pictures' trim before tiles;
// for a target, what it showed before: all of it) and as now (tiles for the
// picture; for the target, what was drawn into it).
//
// Usage: bench_sparse_layers [repeats]   (default 40; LP_NUM_THREADS is 2 unless set)

#include "bench/Limit.h"
#include "bench/Timing.h"
#include "bench/Usage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/render/platform/HeadlessContextEGL.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: bench_sparse_layers [repeats]   (default 40; LP_NUM_THREADS is 2 unless set)";

using bench::Clock;
using bench::median;
using bench::msSince;

double timedDraws(mk::RenderTarget& into, int repeats, const std::function<void()>& draw) {
    std::vector<double> t;
    for (int i = 0; i < repeats; ++i) {
        into.begin();
        const auto t0 = Clock::now();
        draw();
        mk::Renderer::current().flush();
        glFinish();
        t.push_back(msSince(t0));
        into.end();
    }
    return median(t);
}

mk::QuadCommand whole(const mk::Texture2D* texture, bool flipY) {
    mk::QuadCommand q;
    q.texture = texture;
    q.size = texture->contentSize();
    q.textureRect = mk::Rect(0, 0, q.size.width, q.size.height);
    q.flipY = flipY;
    return q;
}

void run(int w, int h, int repeats) {
    auto context = mk::createHeadlessContext(w, h);
    if (!context) return;
    mk::GLES2Renderer renderer(*context);
    mk::RenderTarget frame(w, h);
    std::vector<std::uint8_t> opaque(static_cast<std::size_t>(w) * h * 4, 200);
    for (std::size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    mk::RefPtr<mk::Texture2D> fillPicture = mk::Texture2D::createWithRGBA(w, h, opaque.data());
    const double fill =
        timedDraws(frame, repeats, [&] { renderer.drawQuad(whole(fillPicture, false)); });

    mk::Image towelImage;
    if (!towelImage.initWithFile(std::string(MK_BENCH_ASSET_DIR) + "/spa/spa_towell_iphone5.png"))
        return;
    mk::RefPtr<mk::Texture2D> towel = mk::Texture2D::createWithImage(towelImage);
    mk::QuadCommand t = whole(towel, false);
    // The towel scaled to the window, as the screen shows it.
    t.transform = mk::AffineTransform::scaling(float(w) / t.size.width, float(h) / t.size.height);
    renderer.setFillRateRules(false);
    const double towelWhole = timedDraws(frame, repeats, [&] { renderer.drawQuad(t); });
    mk::QuadCommand boxed = t;
    const mk::Rect box = towel->opaqueRect();
    boxed.textureRect = box;
    boxed.size = box.size;
    boxed.transform =
        mk::AffineTransform::translation(box.minX(), t.size.height - box.maxY()).then(t.transform);
    const double towelBox = timedDraws(frame, repeats, [&] { renderer.drawQuad(boxed); });
    renderer.setFillRateRules(true);
    const double towelNow = timedDraws(frame, repeats, [&] { renderer.drawQuad(t); });

    // A compositor's target: the face captured opaque, a little paint rubbed
    // in on both cheeks, shown under the reveal blend.
    mk::RenderTarget paint(w, h);
    std::vector<std::uint8_t> brushPixels(64 * 64 * 4, 255);
    mk::RefPtr<mk::Texture2D> brush = mk::Texture2D::createWithRGBA(64, 64, brushPixels.data());
    paint.beginWithClear(0, 0, 0, 0);
    renderer.drawQuad(whole(fillPicture, false));
    renderer.setColorMask(false, false, false, true);
    for (int i = 0; i < 12; ++i)
        for (float cx : {0.33f, 0.62f}) {
            mk::QuadCommand b = whole(brush, false);
            b.blend = {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
            b.transform = mk::AffineTransform::translation(cx * float(w) + float(i % 4) * 12,
                                                           0.45f * float(h) + float(i / 4) * 12);
            renderer.drawQuad(b);
        }
    renderer.setColorMask(true, true, true, true);
    paint.end();
    mk::QuadCommand shown = whole(paint.texture(), true);
    shown.blend = {GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
    renderer.setFillRateRules(false);
    const double maskWhole = timedDraws(frame, repeats, [&] { renderer.drawQuad(shown); });
    renderer.setFillRateRules(true);
    const double maskNow = timedDraws(frame, repeats, [&] { renderer.drawQuad(shown); });

    std::printf("%4dx%-5d fill %6.2f ms | towel: whole %5.2f  box %5.2f  now %5.2f fills | "
                "compositor: whole %5.2f  now %5.2f fills\n",
                w, h, fill, towelWhole / fill, towelBox / fill, towelNow / fill, maskWhole / fill,
                maskNow / fill);
    mk::AutoreleasePool::current().drain();
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, kUsage)) return 0;
    bench::rasterThreads();
    const int repeats = argc > 1 ? std::max(5, std::atoi(argv[1])) : 40;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("sparse layers (LP_NUM_THREADS=%s, median of %d), in window fills\n",
                threads ? threads : "unset", repeats);
    run(768, 1024, repeats);
    run(1536, 2048, repeats);
    return 0;
}
