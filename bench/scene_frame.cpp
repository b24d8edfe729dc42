// Frame time of a screen-like scene: 20 window-sized pictures and 20 small
// 128x128 ones, drawn by our engine (director frame: timers, actions, visit,
// draw) and by SDL2's own renderer (opengles2 driver, offscreen video driver)
// in the same run, at 768x1024 and 1536x2048. Once with opaque window-sized
// pictures and once with mostly transparent ones (an opaque face-sized area in
// a window-sized picture), as the overlays of the makeover screens are.
//
// SDL is timed twice: every texture blended (what a sprite-drawing program
// does by default) and with the fully opaque pictures unblended.
//
// Usage: bench_scene_frame [frames]   (default 40 per configuration;
// LP_NUM_THREADS is the caller's, two when unset)

#include "bench/Limit.h"
#include "bench/Timing.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/platform/HeadlessContextEGL.h"
#include "engine/scene/Director.h"
#include "engine/scene/RepeatForever.h"
#include "engine/scene/RotateActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds test pictures in memory and measures how long each of two renderers takes to finish a
// frame showing the same arrangement of them. For each size and picture kind, main hands the same
// pixel vectors to timeOurs and then to timeSdl, and prints one row. Each timer sets up its own
// renderer, uploads the pictures, drops five warm-up frames, takes the median of the rest and
// tears down before returning, so the two never overlap. The counts and smallAt are shared, but
// the drawing loops are written twice: a change to one scene must be repeated in the other, or the
// ratios compare different work.
constexpr const char* kUsage = "Usage: bench_scene_frame [frames]   (default 40 per configuration; "
                               "LP_NUM_THREADS is the caller's, two when unset)";

// The window-sized pictures dominate the cost: at 768x1024 twenty of them cover 15,728,640 pixels
// a frame, while twenty 128x128 ones cover 327,680.
constexpr int kFull = 20;
constexpr int kSmall = 20;
constexpr int kSmallSide = 128;
// Distinct pictures, cycled, so that neighbours never share a texture.
constexpr int kFullPictures = 5;
// Both drawing loops index with i % kFullPictures and i % kSmallPictures, so the vectors handed to
// the timers must hold at least that many pictures.
constexpr int kSmallPictures = 4;

// Pixels in plain memory, tightly packed at w * 4 bytes a row, so that both renderers upload from
// the same bytes. Colour is not multiplied by alpha. The `opaque` flag is read only by SDL's
// unblended run; our engine is given just the size and the bytes.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba; // top row first
    bool opaque = true;
};

// Smooth shading with a tint per picture; `faceOnly` keeps an opaque ellipse
// about the size of the face (40% x 30% of the window) and clears the rest.
Picture windowPicture(int w, int h, int index, bool faceOnly) {
    Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4), !faceOnly};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
            // The factors keep each channel within a byte, since casting a float outside 0..255 is
            // undefined. With the highest index used, 4, red stays below 120 + 100 + 28 = 248 and
            // blue is 200 - 120 = 80; an index of 6 could take red past 255.
            px[0] = static_cast<std::uint8_t>(120 + 100 * fx + 7 * index);
            px[1] = static_cast<std::uint8_t>(90 + 120 * fy);
            px[2] = static_cast<std::uint8_t>(200 - 30 * index);
            std::uint8_t a = 255;
            if (faceOnly) {
                // Dividing by the half-axes, 0.2 of the width and 0.15 of the height, makes d
                // equal 1 on the ellipse's edge.
                const float dx = (fx - 0.5f) / 0.2f, dy = (fy - 0.45f) / 0.15f;
                const float d = dx * dx + dy * dy;
                // The rim fades from d = 0.9 to 1: the factor 2550 turns that span of 0.1 into 255
                // alpha steps, so d = 0.95 gives about 127. Outside, only alpha becomes 0; the
                // colour bytes stay as written.
                a = d < 0.9f ? 255 : d < 1.0f ? static_cast<std::uint8_t>((1.0f - d) * 2550) : 0;
            }
            px[3] = a;
        }
    return p;
}

// A round icon: opaque disc, soft edge, transparent corners.
Picture smallPicture(int index) {
    const int s = kSmallSide;
    Picture p{s, s, std::vector<std::uint8_t>(static_cast<std::size_t>(s) * s * 4), false};
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * s + x) * 4];
            // Measured from pixel centres, so the disc is symmetric: column 0 lies at -0.496 and
            // column 127 at +0.496.
            const float dx = (x + 0.5f) / s - 0.5f, dy = (y + 0.5f) / s - 0.5f;
            // Doubled so that 1 is the middle of a side and the corners lie near 1.41, well
            // outside the disc.
            const float r = std::sqrt(dx * dx + dy * dy) * 2;
            px[0] = static_cast<std::uint8_t>(250 - 40 * index);
            px[1] = static_cast<std::uint8_t>(80 + 40 * index);
            px[2] = 120;
            // The same kind of ramp over a span of 0.05, hence 5100: r = 0.975 gives about 127.
            px[3] = r < 0.95f ? 255 : r < 1.0f ? static_cast<std::uint8_t>((1.0f - r) * 5100) : 0;
        }
    return p;
}

struct Layout {
    float x, y;
};

// Centre of small picture i on a grid of five columns, filled row by row with y running up. For i
// = 7 the column is 2 and the row 1, so at 768x1024 the centre is (384, 307.2). Columns are then
// 153.6 pixels apart, so the 128-pixel discs do not touch. With kSmall at 20 the last row sits at
// 0.7 of the height; more than 25 pictures would leave the window.
Layout smallAt(int i, int w, int h) {
    const int cols = 5;
    return {w * (0.1f + 0.2f * static_cast<float>(i % cols)),
            h * (0.1f + 0.2f * static_cast<float>(i / cols))};
}

using bench::median;

using bench::Clock;
using bench::msSince;

// --- ours --------------------------------------------------------------------

double timeOurs(int w, int h, const std::vector<Picture>& full, const std::vector<Picture>& small,
                int frames) {
    auto context = mk::createHeadlessContext(w, h);
    if (!context) return -1;
    // The block below ends the renderer and the texture references while the context still exists,
    // as GL objects need it to be released.
    double result = -1;
    {
        mk::GLES2Renderer renderer(*context);
        if (!renderer.isValid()) return -1;
        mk::Director* director = mk::Director::getInstance();
        // The director is one shared instance, so it is reset before use as well as after, and no
        // scene carries over between configurations.
        director->reset();
        director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        std::vector<mk::RefPtr<mk::Texture2D>> fullTex, smallTex;
        for (const Picture& p : full)
            fullTex.emplace_back(mk::Texture2D::createWithRGBA(p.w, p.h, p.rgba.data()));
        for (const Picture& p : small)
            smallTex.emplace_back(mk::Texture2D::createWithRGBA(p.w, p.h, p.rgba.data()));

        mk::Scene* scene = mk::Scene::create();
        // Every one of these is centred and fills the window, so they lie exactly on top of each
        // other and each pixel is covered twenty times.
        for (int i = 0; i < kFull; ++i) {
            mk::Sprite* s = mk::Sprite::createWithTexture(fullTex[i % kFullPictures].get());
            s->setPosition(w * 0.5f, h * 0.5f);
            scene->addChild(s);
        }
        for (int i = 0; i < kSmall; ++i) {
            mk::Sprite* s = mk::Sprite::createWithTexture(smallTex[i % kSmallPictures].get());
            Layout at = smallAt(i, w, h);
            s->setPosition(at.x, at.y);
            // Something moves every frame, as on a real screen.
            s->runAction(mk::RepeatForever::create(mk::RotateBy::create(2, 360)));
            scene->addChild(s, 1);
        }
        director->runWithScene(scene);

        std::vector<double> times;
        std::uint8_t probe[4];
        for (int f = 0; f < frames + 5; ++f) {
            auto t0 = Clock::now();
            // A fixed step, not the measured time, so the animation is the same however slow the
            // machine is. At 1/60 s, 360 degrees in 2 s make 3 degrees a frame, the step the SDL
            // loop uses.
            director->mainLoop(1.0f / 60.0f);
            context->swapBuffers();
            // Wait for the frame to be drawn (read one pixel back).
            glBindFramebuffer(GL_FRAMEBUFFER, context->windowFramebuffer());
            // GL may queue work and return early; reading into client memory blocks until the
            // drawing is done. Without it the clock could stop at the submission of the commands.
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
            // The loop runs frames + 5 times and skips the first five, which can include one-time
            // setup, so 40 requested frames leave exactly 40 samples.
            if (f >= 5) times.push_back(msSince(t0));
        }
        result = median(times);
        // Teardown goes from users to owners: the scene first, then the references held here, then
        // whatever the pool and the texture cache still keep. All of it happens before the
        // renderer and the context go.
        director->reset();
        fullTex.clear();
        smallTex.clear();
        mk::AutoreleasePool::current().drain();
        mk::TextureCache::instance().removeAllTextures();
    }
    return result;
}

// --- SDL2 --------------------------------------------------------------------

struct SdlResult {
    // Both stay at -1 when SDL cannot start, which main tests before dividing.
    double blendAll = -1;
    double opaqueUnblended = -1;
};

SdlResult timeSdl(int w, int h, const std::vector<Picture>& full, const std::vector<Picture>& small,
                  int frames) {
    SdlResult r;
    // The hint has to be set before the renderer is created. It is only a preference, so the name
    // is checked below; another driver is reported on stderr but still timed.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return r;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) != "opengles2")
        std::fprintf(stderr, "SDL: renderer is %s, not opengles2\n", info.name);

    auto makeTexture = [&](const Picture& p) {
        // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory
        // as R, G, B, A, the order Picture holds.
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STATIC, p.w, p.h);
        if (t) SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.w * 4);
        return t;
    };
    std::vector<SDL_Texture*> fullTex, smallTex;
    for (const Picture& p : full)
        fullTex.push_back(makeTexture(p));
    for (const Picture& p : small)
        smallTex.push_back(makeTexture(p));

    // Times one blending policy. Blend modes belong to the textures and persist, so each run sets
    // them all again before drawing. For the mostly transparent pictures `opaque` is false, both
    // runs then draw the same thing, and their two figures should differ only by noise.
    auto run = [&](bool unblendOpaque) {
        for (std::size_t i = 0; i < fullTex.size(); ++i)
            SDL_SetTextureBlendMode(fullTex[i], unblendOpaque && full[i].opaque
                                                    ? SDL_BLENDMODE_NONE
                                                    : SDL_BLENDMODE_BLEND);
        for (SDL_Texture* t : smallTex)
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        std::vector<double> times;
        std::uint32_t probe = 0;
        const SDL_Rect one{0, 0, 1, 1};
        for (int f = 0; f < frames + 5; ++f) {
            auto t0 = Clock::now();
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (int i = 0; i < kFull; ++i)
                SDL_RenderCopy(renderer, fullTex[static_cast<std::size_t>(i % kFullPictures)],
                               nullptr, nullptr);
            const double angle = f * 3.0;
            // smallAt gives a centre with y up, while SDL wants the top-left corner with y down.
            // At 768x1024 picture 0 has its centre at (76.8, 102.4), which becomes x = 76 - 64 =
            // 12 and y = 1024 - 102 - 64 = 858.
            for (int i = 0; i < kSmall; ++i) {
                Layout at = smallAt(i, w, h);
                // SDL's y runs down; the picture is the same either way.
                SDL_Rect dst{static_cast<int>(at.x) - kSmallSide / 2,
                             h - static_cast<int>(at.y) - kSmallSide / 2, kSmallSide, kSmallSide};
                SDL_RenderCopyEx(renderer, smallTex[static_cast<std::size_t>(i % kSmallPictures)],
                                 nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
            }
            // Flushes SDL's batched commands and waits for the pixel, as the read-back does in
            // timeOurs. It comes before the present because SDL leaves the back buffer's contents
            // undefined afterwards.
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &probe, 4);
            SDL_RenderPresent(renderer);
            if (f >= 5) times.push_back(msSince(t0));
        }
        return median(times);
    };
    r.blendAll = run(false);
    r.opaqueUnblended = run(true);

    // Textures go before their renderer, because destroying an SDL renderer frees its textures too
    // and the pointers would then dangle.
    for (SDL_Texture* t : fullTex)
        SDL_DestroyTexture(t);
    for (SDL_Texture* t : smallTex)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, kUsage)) return 0;
    // atoi gives 0 for text that is not a number, so such an argument, like any count below 5,
    // runs 5 frames.
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 40;
    // The last argument, 0, keeps a driver the caller has already chosen. SDL reads the variable
    // when video starts, so it is set before the first timeSdl.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::printf("LP_NUM_THREADS=%s\n", bench::rasterThreads());

    std::printf("scene frame: %d window-sized + %d small (%dx%d) sprites, median of %d frames\n",
                kFull, kSmall, kSmallSide, kSmallSide, frames);
    std::printf("%-11s %-22s %9s %11s %9s %11s %9s\n", "size", "window-sized pictures", "ours ms",
                "SDL ms", "ours/SDL", "SDL* ms", "ours/SDL*");
    const int sizes[][2] = {{768, 1024}, {1536, 2048}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        std::vector<Picture> small;
        for (int i = 0; i < kSmallPictures; ++i)
            small.push_back(smallPicture(i));
        for (bool faceOnly : {false, true}) {
            std::vector<Picture> full;
            for (int i = 0; i < kFullPictures; ++i)
                full.push_back(windowPicture(w, h, i, faceOnly));
            const double ours = timeOurs(w, h, full, small, frames);
            const SdlResult sdl = timeSdl(w, h, full, small, frames);
            char label[32];
            std::snprintf(label, sizeof label, "%dx%d", w, h);
            // A ratio below 1 means our frame was quicker. If SDL failed its time prints as -1.00
            // and the ratio as 0.00, which also avoids dividing by zero.
            std::printf("%-11s %-22s %9.2f %11.2f %9.2f %11.2f %9.2f\n", label,
                        faceOnly ? "mostly transparent" : "opaque", ours, sdl.blendAll,
                        sdl.blendAll > 0 ? ours / sdl.blendAll : 0.0, sdl.opaqueUnblended,
                        sdl.opaqueUnblended > 0 ? ours / sdl.opaqueUnblended : 0.0);
            std::fflush(stdout);
        }
    }
    std::printf("SDL: every texture blended; SDL*: fully opaque pictures drawn unblended\n");
    return 0;
}
