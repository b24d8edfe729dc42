// The main menu, booted headless as the game runs it, at 768x1024 and
// 1536x2048: its frames against the limit (see bench/Limit.h), with damage
// tracking and as a whole redraw, in window fills:
//
// - idle: the menu at rest, the girl in place;
// - page glide: the strip of entries swiped a page on (a quarter second's
//   drag, as the review script swipes), then gliding; the next swipe goes
//   back, every 40 frames.
//
// Usage: bench_menu_screen [frames]   (default 30; LP_NUM_THREADS is the
// caller's, two when unset)

#include "bench/Limit.h"
#include "bench/ReviewFrames.h"
#include "tests/support/GameHarness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr const char* kUsage = "Usage: bench_menu_screen [frames]   (default 30)";

void limit(int frames) {
    const int rounds = 5;
    bench::printMomentsHeader("main menu", frames, rounds);
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        mk::test::GameHarness game(w, h);
        game.launch();
        game.advance(3); // the girl slides in
        if (!game.ok()) return;
        const float sx = static_cast<float>(w) / 768, sy = static_cast<float>(h) / 1024;
        std::vector<bench::Moment> moments;
        moments.push_back(bench::measure("idle", 0.15, frames, rounds, [&](int) { game.step(1); }));
        constexpr int kCycle = 40, kDrag = 15;
        moments.push_back(bench::measure("page glide", 0.6, frames, rounds, [&](int f) {
            const int k = f % kCycle;
            // Even swipes page on (right to left), odd ones back.
            const bool on = f / kCycle % 2 == 0;
            const float from = on ? 600.0f : 200.0f, to = on ? 200.0f : 600.0f;
            const float y = 560 * sy;
            if (k == 0) game.down(from * sx, y);
            if (k > 0 && k <= kDrag)
                game.move((from + (to - from) * static_cast<float>(k) / kDrag) * sx, y);
            if (k == kDrag) game.up(to * sx, y);
            game.step(1);
        }));
        bench::printMoments(w, h, bench::windowFillMs(w, h, frames), moments);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, kUsage)) return 0;
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
    std::printf("main menu benchmark (LP_NUM_THREADS=%s)\n", bench::rasterThreads());
    limit(frames);
    bench::printScriptFrames({"demo.txt"});
    return 0;
}
