// The frames that do one-off work, headless through the whole game at
// 768x1024 and 1536x2048 (run with LP_NUM_THREADS=2, a small phone-class CPU):
//
// 1. a spa tool taken up (the touch-down frame that sets a new wash up over
//    the earlier ones) and a make-up colour taken (the frame that finishes the
//    colour before and sets a new one up), with released targets reused from
//    the engine's pool beside the baseline that makes every target new;
// 2. the save button on the made-up screen: the worst frame from the press
//    until the host is told of the file, with the PNG written on a worker
//    (outcome taken when written, as in the desktop window) beside the
//    baseline that writes it in the frame.
//
// Each figure: the worst and the median frame (frame, drawing, GL finished)
// of a few tries, milliseconds, and new over old as a ratio.
//
// Usage: bench_hitches [tries]   (default 8; LP_NUM_THREADS is 2 unless set)

#include "bench/Limit.h"
#include "bench/Timing.h"
#include "bench/Usage.h"
#include "engine/render/RenderTargetPool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "makeup/makeUp.h"
#include "shell/PictureSaving.h"
#include "shell/helping.h"
#include "spa/HelloWorld.h"
#include "tests/support/GameHarness.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: bench_hitches [tries]   (default 8; LP_NUM_THREADS is 2 unless set)";

using bench::Clock;
using bench::median;
using bench::msSince;

struct Figure {
    double worst = 0, median = 0;
};

Figure figure(const std::vector<double>& t) {
    return {t.empty() ? 0 : *std::max_element(t.begin(), t.end()), median(t)};
}

// One frame after `input`, GL finished, in milliseconds.
double timed(mk::test::GameHarness& game, const std::function<void()>& input) {
    const auto t0 = Clock::now();
    input();
    game.step(1);
    glFinish();
    return msSince(t0);
}

// The spa open on page 1 with a few washes done, driven in view coordinates
// scaled from the design screen.
struct Spa {
    float w, h;
    mk::test::GameHarness game;
    Spa(int width, int height) : w(float(width)), h(float(height)), game(width, height) {
        game.launch();
        game.advance(1);
        game.settings().setBoolForKey("animation_on_spa", false);
        game.tap(x(338), 559 * h / 1024); // the spa card
        game.advance(1.2);
    }
    float x(float design) const { return design * w / 768; }
    float y(float design) const { return h - design * h / 1024; }
    HelloWorld* spa() {
        mk::Scene* scene = game.runningScene();
        return scene && scene->getChildrenCount()
                   ? dynamic_cast<HelloWorld*>(scene->getChildren()[0])
                   : nullptr;
    }
    void settle() {
        for (int f = 0; f < 120 && spa() && !spa()->isTouchOn(); ++f)
            game.step(1);
    }
    // The soap (even) or the shower (odd): its touch-down frame timed, then
    // carried over the cheeks and let go.
    double pickUp(int i) {
        const float cx = i % 2 ? 632 : 340, cy = i % 2 ? 40 : 80;
        const double ms = timed(game, [&] { game.down(x(cx), y(cy)); });
        game.move(x(300), y(420));
        game.move(x(470), y(440));
        game.step(1);
        game.up(x(cx), y(cy + 3));
        game.step(1);
        settle();
        return ms;
    }
};

Figure spaPickUp(int w, int h, bool pool, int tries) {
    mk::render_target_pool::setEnabled(pool);
    Spa spa(w, h);
    std::vector<double> t;
    for (int i = 0; i < 4; ++i)
        spa.pickUp(i);
    for (int i = 0; i < tries; ++i)
        t.push_back(spa.pickUp(i));
    mk::render_target_pool::setEnabled(true);
    return figure(t);
}

struct MakeUp {
    mk::test::GameHarness game;
    MakeUp(int w, int h) : game(w, h) {
        game.launch();
        game.step(2);
        mk::Director::getInstance()->replaceScene(makeUp::scene());
        game.step(1);
        game.advance(4.2);
    }
    makeUp* screen() {
        mk::Scene* scene = game.runningScene();
        return scene && scene->getChildrenCount() ? dynamic_cast<makeUp*>(scene->getChildren()[0])
                                                  : nullptr;
    }
};

// Blush colours in turn, a lipstick between every other one.
Figure makeUpPickUp(int w, int h, bool pool, int tries) {
    mk::render_target_pool::setEnabled(pool);
    MakeUp m(w, h);
    std::vector<double> t;
    for (int i = 0; i < tries + 2; ++i) {
        makeUp* s = m.screen();
        if (!s) break;
        const double ms = timed(m.game, [&] {
            if (i % 3 == 2)
                s->changeMaskingIamgeForLipStick(9 + i % 16);
            else
                s->changeMaskingIamgeForBlushon(5 + i % 4);
        });
        if (i >= 2) t.push_back(ms);
        m.game.step(2);
    }
    mk::render_target_pool::setEnabled(true);
    return figure(t);
}

// The save button pressed on a made-up screen: the worst frame from the
// press until the host hears of the file, old (written in the frame) or new
// (written by the worker, its outcome taken when written, as in the window).
Figure saveFrames(int w, int h, bool worker, int tries) {
    picture_saving::setWritesInTheFrame(!worker);
    picture_saving::setOutcomeAtFrameEnd(!worker);
    MakeUp m(w, h);
    for (int k = 0; k < 3; ++k) {
        if (makeUp* s = m.screen()) s->changeMaskingIamgeForBlushon(5 + k);
        m.game.step(2);
    }
    mk::RefPtr<helping> sounds = helping::create();
    std::vector<double> worst;
    for (int i = 0; i < tries; ++i) {
        m.game.clearRecords();
        double most = timed(m.game, [&] {
            savePictureToGallery(sounds.get(), static_cast<float>(w), static_cast<float>(h));
        });
        // Frames at a display's pace, 60 a second, until the host hears.
        for (int f = 0; f < 600 && m.game.hostMessageNames().empty(); ++f) {
            const double ms = timed(m.game, [] {});
            most = std::max(most, ms);
            if (ms < 1000.0 / 60)
                std::this_thread::sleep_for(
                    std::chrono::microseconds(static_cast<long>((1000.0 / 60 - ms) * 1000)));
        }
        worst.push_back(most);
        m.game.step(2);
    }
    picture_saving::setWritesInTheFrame(false);
    picture_saving::setOutcomeAtFrameEnd(true);
    return figure(worst);
}

// One window fill at w x h, in a context of its own (ms).
double fillAt(int w, int h) {
    mk::test::GameHarness game(w, h);
    return game.ok() ? bench::windowFillMs(w, h, 15) : 0;
}

// The aims: at 768x1024 the worst frame within 16.6 ms; at 1536x2048 within
// `fillsAim` window fills.
void row(const char* what, int w, int h, double fillMs, double fillsAim, Figure before,
         Figure after) {
    const double fills = fillMs > 0 ? after.worst / fillMs : 0;
    char aim[32];
    bool missed;
    if (w == 768) {
        std::snprintf(aim, sizeof aim, "<= 16.6 ms");
        missed = after.worst > 16.6;
    } else {
        std::snprintf(aim, sizeof aim, "<= %.1f fills", fillsAim);
        missed = fills > fillsAim;
    }
    std::printf("%-18s %4dx%-5d %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f  %s%s\n", what, w, h,
                before.worst, before.median, after.worst, after.median,
                before.worst > 0 ? after.worst / before.worst : 0.0, fills, aim,
                missed ? "  missed" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, kUsage)) return 0;
    const int tries = argc > 1 ? std::max(3, std::atoi(argv[1])) : 8;
    const char* threads = bench::rasterThreads();
    std::printf("one-off frames (LP_NUM_THREADS=%s, %d tries), ms\n", threads, tries);
    std::printf("%-18s %-10s %9s %9s %9s %9s %7s %7s  %s\n", "frame", "size", "old worst",
                "old med", "new worst", "new med", "ratio", "fills", "aim (new worst)");
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        const double fill = fillAt(w, h);
        row("spa tool pick-up", w, h, fill, 0.3, spaPickUp(w, h, false, tries),
            spaPickUp(w, h, true, tries));
        row("make-up colour", w, h, fill, 0.3, makeUpPickUp(w, h, false, tries),
            makeUpPickUp(w, h, true, tries));
        row("save", w, h, fill, 0.6, saveFrames(w, h, false, tries), saveFrames(w, h, true, tries));
    }
    return 0;
}
