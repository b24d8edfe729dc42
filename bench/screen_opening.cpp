// Opening each screen from the main menu, at 768x1024 and 1536x2048, with
// llvmpipe on two threads (run with LP_NUM_THREADS=2, as a small phone-class
// CPU): the longest frame from the one that asks for the screen until the
// screen has been up for 1.5 s (frame, drawing, GL finished).
//
// Figure: the screen made ready over frames (pictures decoded on the worker,
// three put into the cache a frame, then the screen made and the fade run).
// Baseline, in the same run: the synchronous path, the screen made in the
// frame of the tap and decoding its pictures there.
//
// Usage: bench_screen_opening [rounds]   (default 3; the median of each figure)

#include "bench/Limit.h"
#include "bench/Timing.h"
#include "bench/Usage.h"
#include "closet/dressUp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "makeup/makeUp.h"
#include "shell/ScreenPreparation.h"
#include "spa/HelloWorld.h"
#include "tests/support/GameHarness.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Screen {
    const char* name;
    ScreenPreparation::MakeScene make;
    const char* pictures;
};

const Screen kScreens[] = {
    {"spa", &HelloWorld::scene, ScreenPreparation::kSpaPictures},
    {"make-up", &makeUp::scene, ScreenPreparation::kMakeUpPictures},
    {"closet", &dressUp::scene, ScreenPreparation::kClosetPictures},
};

// The longest frame, in ms, of opening `screen` from a fresh game's menu.
double longestFrame(int w, int h, const Screen& screen, bool overFrames) {
    ScreenPreparation::setOverFrames(overFrames);
    mk::test::GameHarness game(w, h);
    game.launch();
    game.advance(1.5);
    glFinish();
    std::vector<double> times;
    auto t0 = bench::Clock::now();
    if (overFrames) {
        ScreenPreparation::open(screen.make, screen.pictures);
    } else {
        mk::Director::getInstance()->replaceScene(mk::TransitionFade::create(1.0f, screen.make()));
    }
    // Until the screen is made (its scene replaces the menu) and 1.5 s more.
    mk::Scene* menu = game.runningScene();
    int after = -1;
    for (int frame = 0; frame < 1200 && after < 90; ++frame) {
        if (frame > 0) t0 = bench::Clock::now();
        game.step();
        glFinish();
        times.push_back(bench::msSince(t0));
        if (after >= 0 || game.runningScene() != menu) ++after;
    }
    ScreenPreparation::setOverFrames(false);
    return *std::max_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv,
                         "usage: LP_NUM_THREADS=2 bench_screen_opening [rounds]   (default 3)"))
        return 0;
    std::printf("LP_NUM_THREADS=%s\n", bench::rasterThreads());
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::printf("longest frame opening a screen from the menu, median of %d (ms)\n", rounds);
    std::printf("%-10s %-10s %12s %12s %8s\n", "size", "screen", "over frames", "synchronous",
                "ratio");
    for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        for (const Screen& screen : kScreens) {
            std::vector<double> prepared, synchronous;
            for (int r = 0; r < rounds; ++r) {
                synchronous.push_back(longestFrame(w, h, screen, false));
                prepared.push_back(longestFrame(w, h, screen, true));
            }
            const double a = bench::median(prepared), b = bench::median(synchronous);
            std::printf("%4dx%-5d %-10s %12.1f %12.1f %8.2f\n", w, h, screen.name, a, b,
                        b > 0 ? a / b : 0);
        }
    }
    return 0;
}
