#pragma once

// Every frame of a review script (scripts/*.txt, written for the 768x1024 view)
// played through the game at a chosen size, timed as the player feels it: the
// frame's input, the frame, GL finished. What the aims ask of each script:
// at 768x1024 no frame over 16.6 ms, at 1536x2048 none over 1.2 window fills
// (fades included). Shots are not written; everything else is played.

#include "bench/Limit.h"
#include "bench/Timing.h"
#include "engine/input/KeypadDispatcher.h"
#include "host/headless/Script.h"
#include "tests/support/GameHarness.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

constexpr double kFrameBudgetMs = 16.6;
// The longest frame of a script at the large size, in window fills.
constexpr double kScriptFillsAim = 1.2;

struct ScriptFrames {
    int frames = 0;
    int over = 0; // over kFrameBudgetMs
    double longest = 0;
    double fillMs = 0; // one window fill, timed in the same game
    bool ok = false;
};

inline ScriptFrames playScript(const std::string& name, int w, int h) {
    ScriptFrames out;
    std::ifstream in(std::string(MK_BENCH_SCRIPT_DIR) + "/" + name);
    std::ostringstream source;
    source << in.rdbuf();
    std::string error;
    const auto script = host::parseScript(source.str(), error);
    if (!script) {
        std::printf("%s: %s\n", name.c_str(), error.c_str());
        return out;
    }
    mk::test::GameHarness game(w, h);
    if (!game.ok()) return out;
    game.launch();
    const float sx = static_cast<float>(w) / 768, sy = static_cast<float>(h) / 1024;
    // Where each finger last touched, for a cancel.
    std::map<int, std::pair<float, float>> at;
    // One frame, with the input that came before it.
    auto frame = [&](const std::function<void()>& input) {
        const auto t0 = Clock::now();
        input();
        game.step(1);
        glFinish();
        const double ms = msSince(t0);
        ++out.frames;
        if (ms > kFrameBudgetMs) ++out.over;
        out.longest = std::max(out.longest, ms);
    };
    using K = host::ScriptCommand::Kind;
    std::function<void()> queued = [] {};
    auto later = [&](std::function<void()> f) { queued = [before = queued, f] { before(), f(); }; };
    auto flushInput = [&] { return std::exchange(queued, [] {}); };
    for (const host::ScriptCommand& c : *script) {
        const float x1 = c.x1 * sx, y1 = c.y1 * sy, x2 = c.x2 * sx, y2 = c.y2 * sy;
        const int finger = c.finger;
        if (c.kind == K::Down || c.kind == K::Move || c.kind == K::Up || c.kind == K::Tap)
            at[finger] = {x1, y1};
        if (c.kind == K::Drag) at[finger] = {x2, y2};
        switch (c.kind) {
        case K::Wait:
            for (long i = std::lround(static_cast<double>(c.seconds) * 60.0); i > 0; --i)
                frame(flushInput());
            break;
        case K::Down:
            later([&game, finger, x1, y1] { game.down(finger, x1, y1); });
            break;
        case K::Move:
            later([&game, finger, x1, y1] { game.move(finger, x1, y1); });
            break;
        case K::Up:
            later([&game, finger, x1, y1] { game.up(finger, x1, y1); });
            break;
        case K::Cancel: {
            const auto [cx, cy] = at[finger];
            later([&game, finger, cx, cy] { game.cancel(finger, cx, cy); });
            break;
        }
        case K::Tap:
            later([&game, finger, x1, y1] { game.down(finger, x1, y1); });
            frame(flushInput());
            frame([&game, finger, x1, y1] { game.up(finger, x1, y1); });
            break;
        case K::Drag: {
            const long n = std::max(1L, std::lround(static_cast<double>(c.seconds) * 60.0));
            later([&game, finger, x1, y1] { game.down(finger, x1, y1); });
            for (long i = 1; i <= n; ++i) {
                frame(flushInput());
                const float t = static_cast<float>(i) / static_cast<float>(n);
                later([&game, finger, x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t] {
                    game.move(finger, x, y);
                });
            }
            later([&game, finger, x2, y2] { game.up(finger, x2, y2); });
            frame(flushInput());
            break;
        }
        case K::Back:
            later([&game] { game.back(); });
            break;
        case K::Menu:
            later([&game] { game.menuKey(); });
            break;
        case K::Background:
            later([&game] { game.background(); });
            break;
        case K::Foreground:
            later([&game] { game.foreground(); });
            break;
        case K::Host:
        case K::Shot:
            break;
        case K::Quit:
            break;
        }
        if (c.kind == K::Quit) break;
    }
    out.fillMs = windowFillMs(w, h, 15);
    out.ok = true;
    return out;
}

inline void printScriptFramesHeader() {
    std::printf("\nreview scripts, every frame: input, frame, GL finished (LP_NUM_THREADS=%s)\n",
                std::getenv("LP_NUM_THREADS"));
    std::printf("%-10s %-16s %7s %10s %11s %7s %8s  %s\n", "size", "script", "frames", "over 16.6",
                "longest ms", "fills", "fill ms", "aim");
}

// Each script at both sizes, with its aim beside it.
inline void printScriptFrames(const std::vector<std::string>& scripts) {
    printScriptFramesHeader();
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        for (const std::string& name : scripts) {
            const ScriptFrames s = playScript(name, w, h);
            if (!s.ok) continue;
            const double fillMs = s.fillMs;
            const double fills = fillMs > 0 ? s.longest / fillMs : 0;
            const bool small = w == 768;
            const bool missed = small ? s.over > 0 : fills > kScriptFillsAim;
            std::printf("%4dx%-5d %-16s %7d %10d %11.1f %7.2f %8.2f  %s%s\n", w, h, name.c_str(),
                        s.frames, s.over, s.longest, fills, fillMs,
                        small ? "0 over 16.6 ms" : "longest <= 1.2 fills",
                        missed ? "  missed" : "");
            std::fflush(stdout);
        }
    }
}

} // namespace bench
