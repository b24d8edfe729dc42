// The spa screen played headless through the whole game, at 768x1024 and
// 1536x2048, with llvmpipe on two threads (LP_NUM_THREADS=2, as a small
// phone-class CPU).
//
// Memory: live texture bytes (the engine's count of pictures and render
// targets) while the soap and the shower alternate on page 1, 10 and 100
// times, above the level on entering the spa, in window-sized targets; then
// after the page is left and after the spa is left (against the main menu's
// level before entry). Baseline: the same play with the earlier washes kept
// as compositors on the screen instead of folded into one picture.
//
// Speed: median frame time (frame, drawn whole, GL finished) of page 1 at rest
// after ten washes, mid-wash
// (the soap rubbed each frame over ten earlier washes), of the shower's
// spray running, and of the touch-down frame that sets a wash up. Baseline:
// the same frames with the earlier washes kept.
//
// Limit: the moments idle, soap rubbing and shower spray, each with damage
// tracking and as a whole redraw (--full-redraw), in window fills (see
// bench/Limit.h), beside the aim for each.
//
// LP_NUM_THREADS is the caller's, two when unset.

#include "bench/Limit.h"
#include "bench/ReviewFrames.h"
#include "bench/Timing.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "masks/CCMask.h"
#include "spa/HelloWorld.h"
#include "tests/support/GameHarness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: bench_spa_screen [frames [memory|speed|limit|scripts]]   (default 30 timed frames per "
    "figure, every part)";

using bench::median;

// A game at w x h with the spa open (no opening sweep), driven in window
// coordinates scaled from the design screen.
class SpaPlay {
public:
    SpaPlay(int w, int h, bool fold) : m_w(float(w)), m_h(float(h)), m_game(w, h) {
        HelloWorld::setFoldsEarlierWashes(fold);
        m_game.launch();
        m_game.advance(1);
        menuBytes = mk::Texture2D::liveBytes();
        m_game.settings().setBoolForKey("animation_on_spa", false);
        m_game.tap(x(338), 559 * m_h / 1024); // the spa card
        m_game.advance(1.2);
        entryBytes = mk::Texture2D::liveBytes();
    }
    ~SpaPlay() { HelloWorld::setFoldsEarlierWashes(true); }
    bool ok() const { return m_game.ok() && entryBytes > 0; }

    float x(float design) const { return design * m_w / 768; }
    float y(float design) const { return m_h - design * m_h / 1024; } // to view
    HelloWorld* spa() const {
        mk::Scene* scene = m_game.runningScene();
        return scene && scene->getChildrenCount()
                   ? dynamic_cast<HelloWorld*>(scene->getChildren()[0])
                   : nullptr;
    }
    // Frames until the tool let go is home and the screen takes touches.
    void settle() {
        for (int f = 0; f < 120 && spa() && !spa()->isTouchOn(); ++f)
            m_game.step(1);
    }
    // The soap (even) or the shower (odd) taken, carried over the cheeks and
    // back beside its cell, and let go there.
    void alternate(int i) {
        const float cx = i % 2 ? 632 : 340, cy = i % 2 ? 40 : 80;
        m_game.down(x(cx), y(cy));
        m_game.step(1);
        m_game.move(x(300), y(420));
        m_game.move(x(470), y(440));
        m_game.move(x(cx), y(cy + 2));
        m_game.move(x(cx), y(cy + 3));
        m_game.step(1);
        m_game.up(x(cx), y(cy + 3));
        m_game.step(1);
        settle();
    }
    // One frame, GL finished, in milliseconds.
    template <class Input> double timedFrame(Input input) {
        const auto t0 = bench::Clock::now();
        input();
        m_game.step(1);
        (void)m_game.engine().pixel(0, 0);
        return bench::msSince(t0);
    }

    int washes() const {
        int n = 0;
        if (HelloWorld* s = spa())
            for (mk::Node* child : s->getChildren())
                n += dynamic_cast<CCMask*>(child) != nullptr;
        return n;
    }

    std::size_t menuBytes = 0;
    std::size_t entryBytes = 0;
    float m_w, m_h;
    mk::test::GameHarness m_game;
};

struct Memory {
    double peakTargets = 0;     // above entry, in window-sized targets
    double pageLeftTargets = 0; // above entry after the page is left
    long long leftOver = 0;     // bytes above the menu's level after leaving
    int compositors = 0;        // wash compositors on the screen at the end
};

Memory memory(int w, int h, int alternations, bool fold) {
    Memory m;
    SpaPlay play(w, h, fold);
    if (!play.ok()) return m;
    const double target = double(w) * h * 4;
    std::size_t peak = 0;
    for (int i = 0; i < alternations; ++i) {
        play.alternate(i);
        peak = std::max(peak, mk::Texture2D::liveBytes());
    }
    m.peakTargets = (double(peak) - double(play.entryBytes)) / target;
    m.compositors = play.washes();
    play.m_game.tap(play.x(691), play.y(102)); // right arrow
    play.m_game.advance(0.7);
    m.pageLeftTargets = (double(mk::Texture2D::liveBytes()) - double(play.entryBytes)) / target;
    play.m_game.back();
    play.m_game.advance(1.5);
    m.leftOver = (long long)mk::Texture2D::liveBytes() - (long long)play.menuBytes;
    return m;
}

// A frame time: the median, and the best frame (the least disturbed by
// whatever else the machine runs).
struct Figure {
    double median = 0, best = 0;
};

Figure figure(const std::vector<double>& times) {
    return {median(times), times.empty() ? 0 : *std::min_element(times.begin(), times.end())};
}

struct Speed {
    Figure idle, midWash, spray, touchDown;
};

Speed speed(int w, int h, bool fold, int frames) {
    Speed s;
    SpaPlay play(w, h, fold);
    if (!play.ok()) return s;
    for (int i = 0; i < 10; ++i)
        play.alternate(i);
    auto& game = play.m_game;
    // Drawn whole, folded against kept: with damage tracking a frame at rest draws nothing.
    mk::Director::getInstance()->setDamageTracking(false);
    std::vector<double> idle;
    for (int f = 0; f < frames; ++f)
        idle.push_back(play.timedFrame([] {}));
    s.idle = figure(idle);
    // The soap's touch-down sets a new wash up (the treatment changed).
    std::vector<double> downs;
    for (int i = 0; i < frames / 3 + 1; ++i) {
        const bool shower = i % 2 == 1; // the last wash was the shower's
        const float cx = shower ? 632 : 340, cy = shower ? 40 : 80;
        downs.push_back(play.timedFrame([&] { game.down(play.x(cx), play.y(cy)); }));
        game.up(play.x(cx), play.y(cy));
        game.step(1);
        play.settle();
    }
    s.touchDown = figure(downs);
    // Then rubbing with the held soap, a new point every frame, over the face.
    auto rub = [&](float cx, float cy) {
        std::vector<double> t;
        game.down(play.x(cx), play.y(cy));
        game.step(1);
        // A brisk finger: 25 design units a frame, back and forth over the cheeks.
        for (int f = 0; f < frames + 3; ++f) {
            const int k = f % 24;
            const float px = 260 + 25 * float(k < 12 ? k : 24 - k), py = 420 + float(f % 3) * 10;
            const double ms = play.timedFrame([&] { game.move(play.x(px), play.y(py)); });
            if (f >= 3) t.push_back(ms);
        }
        game.up(play.x(cx), play.y(cy + 2));
        game.step(1);
        play.settle();
        return figure(t);
    };
    s.midWash = rub(340, 80);
    s.spray = rub(632, 40);
    mk::Director::getInstance()->setDamageTracking(true);
    return s;
}

// The moments against the limit: page 1 at rest after ten washes, the soap
// rubbed over the cheeks (a new point every frame), the shower's spray
// running as it is carried over the face.
std::vector<bench::Moment> moments(int w, int h, int frames, int rounds, double& fillMs) {
    std::vector<bench::Moment> out;
    SpaPlay play(w, h, true);
    if (!play.ok()) return out;
    for (int i = 0; i < 10; ++i)
        play.alternate(i);
    auto& game = play.m_game;
    out.push_back(bench::measure("idle", 0.05, frames, rounds, [&](int) { game.step(1); }));
    // A brisk finger: 25 design units a frame, back and forth over the cheeks.
    auto rub = [&](int f) {
        const int k = f % 24;
        const float px = 260 + 25 * float(k < 12 ? k : 24 - k), py = 420 + float(f % 3) * 10;
        game.move(play.x(px), play.y(py));
        game.step(1);
    };
    const struct {
        const char* name;
        double aim;
        float cx, cy;
    } tools[] = {{"soap rubbing", 0.15, 340, 80}, {"shower spray", 0.3, 632, 40}};
    for (const auto& t : tools) {
        game.down(play.x(t.cx), play.y(t.cy));
        game.step(1);
        out.push_back(bench::measure(t.name, t.aim, frames, rounds, rub));
        game.up(play.x(t.cx), play.y(t.cy + 2));
        game.step(1);
        play.settle();
    }
    fillMs = bench::windowFillMs(w, h, frames);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, kUsage)) return 0;
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
    // "memory", "speed" or "limit" runs only that part.
    const std::string only = argc > 2 ? argv[2] : "";
    std::printf("spa screen benchmark (LP_NUM_THREADS=%s)\n", bench::rasterThreads());
    const int sizes[][2] = {{768, 1024}, {1536, 2048}};

    std::printf("spa memory: live texture bytes above entry, in window-sized targets\n");
    std::printf("%-10s %5s %13s %13s %7s %11s %15s %17s\n", "size", "alts", "folded peak",
                "kept peak", "ratio", "kept washes", "after page left", "after spa left B");
    for (const auto& size : sizes)
        for (int alternations : {10, 100}) {
            if (!only.empty() && only != "memory") break;
            const Memory folded = memory(size[0], size[1], alternations, true);
            const Memory kept = memory(size[0], size[1], alternations, false);
            char label[24];
            std::snprintf(label, sizeof label, "%dx%d", size[0], size[1]);
            std::printf("%-10s %5d %13.2f %13.2f %7.3f %11d %15.2f %17lld\n", label, alternations,
                        folded.peakTargets, kept.peakTargets,
                        kept.peakTargets > 0 ? folded.peakTargets / kept.peakTargets : 0.0,
                        kept.compositors, folded.pageLeftTargets, folded.leftOver);
            std::fflush(stdout);
        }

    std::printf("\nspa frame time (ms, median of %d), LP_NUM_THREADS=2; kept = earlier washes "
                "left on screen\n",
                frames);
    std::printf("%-10s %-22s %9s %9s %7s %12s\n", "size", "frame", "folded", "kept", "ratio",
                "folded best");
    for (const auto& size : sizes) {
        if (!only.empty() && only != "speed") break;
        const Speed folded = speed(size[0], size[1], true, frames);
        const Speed kept = speed(size[0], size[1], false, frames);
        char label[24];
        std::snprintf(label, sizeof label, "%dx%d", size[0], size[1]);
        const struct {
            const char* name;
            Figure a, b;
        } rows[] = {{"page 1, nothing held", folded.idle, kept.idle},
                    {"page 1 mid-wash", folded.midWash, kept.midWash},
                    {"shower spray running", folded.spray, kept.spray},
                    {"touch-down new wash", folded.touchDown, kept.touchDown}};
        for (const auto& r : rows)
            std::printf("%-10s %-22s %9.2f %9.2f %7.3f %12.2f\n", label, r.name, r.a.median,
                        r.b.median, r.b.median > 0 ? r.a.median / r.b.median : 0.0, r.a.best);
        std::fflush(stdout);
    }

    const int rounds = 5;
    if (only.empty() || only == "limit") {
        bench::printMomentsHeader("spa", frames, rounds);
        for (const auto& size : sizes) {
            double fillMs = 0;
            const std::vector<bench::Moment> m = moments(size[0], size[1], frames, rounds, fillMs);
            bench::printMoments(size[0], size[1], fillMs, m);
        }
    }
    if (only.empty() || only == "scripts") bench::printScriptFrames({"spa.txt"});
    return 0;
}
