// The closet, booted headless as the game runs it:
//
// 1. the frame time (drawn whole) of the dressed figure (one item of every category on, the
//    item shelf open) at 768x1024 and 1536x2048, beside the same frame drawn
//    with the renderer's fill-rate rules off (every quad blended, transparent
//    margins drawn): the figure is nine full-figure overlays;
// 2. the frame that opens the closet with none of its pictures decoded (its
//    construction and first frame) beside libpng's simplified API decoding
//    the same pictures, and beside the same open with every picture cached;
// 3. the first tap on a garment of each category (a picture not decoded
//    yet, and the frame that shows it) beside libpng decoding that picture;
// 4. the moments idle, garment taps and shelf scroll, each with damage
//    tracking and as a whole redraw, in window fills (see bench/Limit.h).
//
// Usage: bench_closet_screen [frames]   (default 30; LP_NUM_THREADS is the
// caller's, two when unset)

#include "bench/Limit.h"
#include "bench/ReviewFrames.h"
#include "bench/Timing.h"
#include "closet/ClosetCatalog.h"
#include "closet/dressUp.h"
#include "engine/base/FileUtils.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "Usage: bench_closet_screen [frames]   (default 30)";

using bench::Clock;
using bench::msSince;

using bench::median;

std::string numbered(const char* prefix, int n) {
    char name[256];
    std::snprintf(name, sizeof name, "%s%d.png", prefix, n);
    return name;
}

// libpng's simplified API: file to RGBA, as a program without our decoder would.
double libpngDecodeMs(const std::vector<std::string>& names) {
    const auto t0 = Clock::now();
    for (const std::string& n : names) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        const std::string path = mk::files::fullPathForFilename(n);
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            std::fprintf(stderr, "libpng: %s: %s\n", n.c_str(), image.message);
            continue;
        }
        image.format = PNG_FORMAT_RGBA;
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    }
    return msSince(t0);
}

// What the closet decodes when it opens: room, figure, the eight garments it
// starts with, the frame, the buttons and the shelves in view.
std::vector<std::string> openingPictures() {
    std::vector<std::string> names = {
        "CLoset/screen_buttons/closet_bg.png",
        "CLoset/Object/Figure/cl_figure.png",
        "CLoset/Object/Cloth/cl_o_paint_1.png",
        "CLoset/Object/Cloth/cl_o_paint_14.png",
        "CLoset/Object/Shoes/cl_o_shoe_1.png",
        "CLoset/Object/Necklace/cl_o_neckles_2.png",
        "CLoset/Object/Earings/cl_o_earring_2.png",
        "CLoset/Object/Hair Props/cl_o_hat_2.png",
        "CLoset/Object/glasses/cl_o_glasses_2.png",
        "CLoset/Object/Purses/cl_o_purse_2.png",
        "spa/screen_buttons/spa_frame.png",
        "CLoset/screen_buttons/closet_horizontal_shelf.png",
        "CLoset/screen_buttons/closet_vertical_shelf.png",
    };
    for (const char* b : {"left_normal", "left_hover", "right_normal", "right_hover", "make_up",
                          "make_up_hower", "spa", "spa_hover", "back_button", "back_button_hover",
                          "volume", "volume_hover", "redo", "redo_hover", "print", "print_hover"})
        names.push_back(std::string("CLoset/screen_buttons/closet_") + b + ".png");
    for (int k = 0; k < closet::kFirstCellOfPage2; ++k)
        names.push_back(closet::kCategories[k].button);
    return names;
}

// The layer a category's item n is worn on.
mk::Sprite* layerOf(dressUp* c, closet::Layer layer, int n) {
    switch (layer) {
    case closet::Layer::Shoes:
        return c->getClosetShoes();
    case closet::Layer::Necklace:
        return c->getClosetNeckles();
    case closet::Layer::Glasses:
        return c->getClosetGlass();
    case closet::Layer::Clothes:
        return n <= closet::kLastLowerGarment ? c->getClosetPaint() : c->getClosetShirt();
    case closet::Layer::EarRings:
        return c->getClosetEarRings();
    case closet::Layer::Hat:
        return c->getClosetHat();
    case closet::Layer::Purse:
        return c->getClosetPurse();
    }
    return nullptr;
}

// A booted game with a closet running.
struct Session {
    std::unique_ptr<mk::test::GameHarness> game;
    int w, h;

    Session(int width, int height) : w(width), h(height) {
        game = std::make_unique<mk::test::GameHarness>(w, h);
        game->launch();
        game->step(2);
    }
    bool ok() const { return game->ok(); }
    dressUp* closet() const {
        mk::Scene* scene = game->runningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<dressUp*>(scene->getChildren()[0]);
    }
    void frame() {
        mk::Director::getInstance()->mainLoop(1.0f / 60.0f);
        glFinish();
    }
    // Leaves for an empty scene so that every closet picture leaves the cache.
    void leave() {
        mk::Director::getInstance()->replaceScene(mk::Scene::create());
        game->step(3);
    }
    double open() {
        const auto t0 = Clock::now();
        mk::Director::getInstance()->replaceScene(dressUp::scene());
        frame();
        return msSince(t0);
    }
    void dress() {
        dressUp* c = closet();
        if (!c) return;
        game->advance(3); // the shoes open
        for (const closet::Category& cat : closet::kCategories) {
            c->openCategory(cat.id);
            c->chngeImageOfSprite(layerOf(c, cat.layer, 3), cat.picturePrefix, 3);
        }
        c->chngeImageOfSprite(c->getClosetShirt(), "CLoset/Object/Cloth/cl_o_paint_", 12);
        game->step(2);
    }
    // Drawn whole: a frame at rest with damage tracking draws nothing.
    double frameMs(int frames) {
        mk::Director::getInstance()->setDamageTracking(false);
        std::vector<double> times;
        for (int f = 0; f < frames + 3; ++f) {
            const auto t0 = Clock::now();
            frame();
            if (f >= 3) times.push_back(msSince(t0));
        }
        mk::Director::getInstance()->setDamageTracking(true);
        return median(times);
    }
};

void frameTimes(int frames) {
    std::printf("dressed figure, median frame (ms)     ours   rules off  ratio\n");
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        Session s(w, h);
        if (!s.ok()) return;
        s.open();
        s.dress();
        const double ours = s.frameMs(frames);
        s.game->engine().renderer().setFillRateRules(false);
        const double off = s.frameMs(frames);
        s.game->engine().renderer().setFillRateRules(true);
        std::printf("  %4dx%-4d                          %7.2f  %7.2f   %5.2f%s\n", w, h, ours, off,
                    ours / off, w == 768 && ours > 16.6 ? "  (over 16.6 ms)" : "");
    }
}

void openingFrame() {
    std::printf("\nopening frame (ms)            cold   all cached  libpng decode  cold/libpng\n");
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        Session s(w, h);
        if (!s.ok()) return;
        std::vector<double> cold, warm, peer;
        for (int i = 0; i < 5; ++i) {
            s.leave();
            cold.push_back(s.open());
            // A second closet while the first still holds every picture.
            warm.push_back(s.open());
            peer.push_back(libpngDecodeMs(openingPictures()));
        }
        const double c = median(cold), p = median(peer);
        std::printf("  %4dx%-4d                  %7.2f  %7.2f      %7.2f        %5.2f\n", w, h, c,
                    median(warm), p, c / p);
    }
}

void firstTaps() {
    std::printf("\nfirst tap on a garment (ms, 768x1024)   tap+frame  libpng decode  ratio\n");
    Session s(768, 1024);
    if (!s.ok()) return;
    s.open();
    s.game->advance(3);
    dressUp* c = s.closet();
    if (!c) return;
    // The run's first sound effect opens the audio device; time it apart.
    {
        const auto t0 = Clock::now();
        c->leftButtonCick(nullptr); // page 1 already: only its sound
        s.frame();
        std::printf("  (the run's first sound effect and its frame: %.2f ms)\n", msSince(t0));
    }
    for (const closet::Category& cat : closet::kCategories) {
        c->openCategory(cat.id);
        s.game->step(2);
        // The last item of the series: nothing has loaded it yet.
        const int n = cat.items;
        const auto t0 = Clock::now();
        c->chngeImageOfSprite(layerOf(c, cat.layer, n), cat.picturePrefix, n);
        s.frame();
        const double tap = msSince(t0);
        const double peer = libpngDecodeMs({numbered(cat.picturePrefix, n)});
        std::printf("  %-40s %7.2f  %7.2f       %5.2f\n", numbered(cat.picturePrefix, n).c_str(),
                    tap, peer, tap / peer);
    }
}

// The moments against the limit: the dressed closet at rest, taps on two
// shoes in turn (a tap every two frames: down, up), and the item shelf
// dragged up and down by a finger.
void limit(int frames) {
    const int rounds = 5;
    bench::printMomentsHeader("\ncloset", frames, rounds);
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        Session s(w, h);
        if (!s.ok()) return;
        s.open();
        s.game->advance(3); // the shoes open
        auto& game = *s.game;
        const float sx = static_cast<float>(w) / 768, sy = static_cast<float>(h) / 1024;
        std::vector<bench::Moment> moments;
        moments.push_back(bench::measure("idle", 0.05, frames, rounds, [&](int) { game.step(1); }));
        // Both shoes decoded before the timing.
        for (float y : {523.0f, 436.0f, 523.0f})
            game.tap(700 * sx, y * sy);
        game.step(2);
        // A tap's cost is the garment picture's, whatever the window: milliseconds.
        moments.push_back(bench::measure("garment taps", 1.0, frames, rounds, [&](int f) {
            const float y = (f / 2 % 2 ? 436.0f : 523.0f) * sy;
            if (f % 2 == 0)
                game.down(700 * sx, y);
            else
                game.up(700 * sx, y);
            game.step(1);
        }));
        moments.back().aimInMs = true;
        game.step(2);
        game.down(700 * sx, 640 * sy);
        game.step(1);
        // 20 design pixels a frame, 12 frames up, 12 down.
        moments.push_back(bench::measure("shelf scroll", 1.2, frames, rounds, [&](int f) {
            const int k = f % 24;
            game.move(700 * sx, (640.0f - 20.0f * static_cast<float>(k < 12 ? k : 24 - k)) * sy);
            game.step(1);
        }));
        game.up(700 * sx, 640 * sy);
        game.advance(1);
        bench::printMoments(w, h, bench::windowFillMs(w, h, frames), moments);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, kUsage)) return 0;
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
    std::printf("LP_NUM_THREADS=%s\n", bench::rasterThreads());
    frameTimes(frames);
    openingFrame();
    firstTaps();
    limit(frames);
    bench::printScriptFrames({"closet.txt", "closet_face.txt"});
    return 0;
}
