// Capture-and-save of a window-sized picture: read the pixels back and write an
// RGB PNG, ours (fast deflate, "up" filter, rows written from GL's bottom-first
// buffer with no copy) beside libpng's default settings on a flipped RGB copy.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/render/platform/HeadlessContextEGL.h"

#include "bench/LibpngDefault.h"

#include "bench/Usage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Something like a game screen: smooth shading, flat shapes with hard edges
// and a little grain, so deflate has realistic work.
std::vector<std::uint8_t> screenLikePicture(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    std::uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
            float r = 230 - 60 * fy, g = 190 - 40 * fx, b = 170 + 50 * fx * fy;
            const float dx = fx - 0.5f, dy = (fy - 0.45f) * 1.3f;
            if (dx * dx + dy * dy < 0.09f) r = 245, g = 205, b = 185; // face
            if (std::fabs(dx) > 0.08f && std::fabs(dx) < 0.16f && std::fabs(fy - 0.4f) < 0.02f)
                r = 60, g = 90, b = 140; // eyes
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 30) - 1;
            p[0] = static_cast<std::uint8_t>(r + grain);
            p[1] = static_cast<std::uint8_t>(g + grain);
            p[2] = static_cast<std::uint8_t>(b + grain);
            p[3] = 255;
        }
    return rgba;
}

struct Scene {
    std::unique_ptr<mk::GLContext> context;
    std::unique_ptr<mk::GLES2Renderer> renderer;
    std::unique_ptr<mk::RenderTarget> target;

    bool make(int w, int h) {
        context = mk::createHeadlessContext(w, h);
        if (!context) return false;
        renderer = std::make_unique<mk::GLES2Renderer>(*context);
        target = std::make_unique<mk::RenderTarget>(w, h);
        const auto pixels = screenLikePicture(w, h);
        mk::RefPtr<mk::Texture2D> picture = mk::Texture2D::createWithRGBA(w, h, pixels.data());
        mk::QuadCommand quad;
        quad.texture = picture;
        quad.textureRect = mk::Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
        quad.size = quad.textureRect.size;
        target->beginWithClear(0, 0, 0, 1);
        renderer->drawQuad(quad);
        target->end();
        glFinish();
        mk::AutoreleasePool::current().drain();
        return true;
    }
    ~Scene() {
        target.reset();
        renderer.reset();
        context.reset();
    }
};

// A file of its own in the temporary folder, so that runs side by side never
// write over each other's; removed when the benchmark is done with it.
class TempPng {
public:
    explicit TempPng(const char* name) {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern =
            std::string(dir && *dir ? dir : "/tmp") + "/mk_bench_" + name + "_XXXXXX.png";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const int fd = mkstemps(buffer.data(), 4);
        if (fd < 0) {
            std::fprintf(stderr, "bench_render_png: no temporary file for %s\n", name);
            return;
        }
        close(fd);
        m_path = buffer.data();
    }
    ~TempPng() {
        if (!m_path.empty()) std::remove(m_path.c_str());
    }
    TempPng(const TempPng&) = delete;
    TempPng& operator=(const TempPng&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

long fileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

void BM_CaptureSaveOurs(benchmark::State& state) {
    Scene scene;
    if (!scene.make(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const TempPng file("ours");
    const std::string& path = file.path();
    if (path.empty()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        if (!scene.target->saveToPNG(path)) state.SkipWithError("save failed");
    }
    state.counters["file_KiB"] = static_cast<double>(fileSize(path)) / 1024.0;
}

// What a straightforward save does: upright RGBA read-back, an RGB copy, and
// libpng with its default compression and filter choice.
void BM_CaptureSaveLibpngDefaults(benchmark::State& state) {
    Scene scene;
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    if (!scene.make(w, h)) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const TempPng file("libpng_default");
    const std::string& path = file.path();
    if (path.empty()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        saveWithLibpngDefaults(scene.target->readPixels(), w, h, path);
    }
    state.counters["file_KiB"] = static_cast<double>(fileSize(path)) / 1024.0;
}

BENCHMARK(BM_CaptureSaveOurs)
    ->Args({768, 1024})
    ->Args({1536, 2048})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaptureSaveLibpngDefaults)
    ->Args({768, 1024})
    ->Args({1536, 2048})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

MK_BENCHMARK_MAIN("Usage: bench_render_png [Google Benchmark flags, e.g. --benchmark_filter=REGEX]")
