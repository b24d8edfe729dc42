#pragma once

// What the screen benchmarks share: a frame's cost against the limit of the
// machine, in window fills. A window fill is one window-sized opaque picture
// drawn whole into a window-sized target, GL finished, timed in the same run;
// a frame's fills are its time over that. Each moment of a screen is timed
// with damage tracking (only what changed is drawn) and as a whole redraw.

#include "bench/Timing.h"
#include "bench/Usage.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Mesa's software rasteriser threads: the caller's LP_NUM_THREADS, or two
// (a small phone-class CPU) when unset. Call before any GL context exists.
inline const char* rasterThreads() {
    setenv("LP_NUM_THREADS", "2", 0);
    return std::getenv("LP_NUM_THREADS");
}

// One window fill, GL finished, in milliseconds: the median of `n`.
inline double windowFillMs(int w, int h, int n) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(i / 4 % 251);
        rgba[i + 1] = static_cast<std::uint8_t>(i / 4 / static_cast<std::size_t>(w) % 241);
        rgba[i + 2] = 90;
        rgba[i + 3] = 255;
    }
    mk::RefPtr<mk::Texture2D> picture = mk::Texture2D::createWithRGBA(w, h, rgba.data());
    mk::RenderTarget target(w, h);
    if (!picture || !target.isValid()) return 0;
    mk::Renderer& renderer = mk::Renderer::current();
    mk::QuadCommand quad;
    quad.texture = picture.get();
    quad.size = picture->contentSize();
    quad.color = {255, 255, 255, 255};
    std::vector<double> times;
    for (int i = 0; i < n + 2; ++i) {
        const auto t0 = Clock::now();
        target.begin();
        renderer.drawQuad(quad);
        target.end();
        renderer.flush();
        glFinish();
        if (i >= 2) times.push_back(msSince(t0));
    }
    return median(times);
}

// A moment of a screen: its frame tracked and whole, and the share of the
// window the tracked frames drew.
struct Moment {
    std::string name;
    double aim = 0; // fills a tracked frame may cost (ms when aimInMs)
    double tracked = 0, whole = 0;
    double drawnPercent = 0;
    // A moment whose cost does not grow with the window (a picture decoded):
    // its aim is in milliseconds.
    bool aimInMs = false;
};

// Times `frames` frames tracked, then as many whole, `rounds` times; each
// figure is the median of the rounds' medians. `frame(f)` plays frame f's
// input and steps one frame; the GL is finished after it.
inline Moment measure(const std::string& name, double aim, int frames, int rounds,
                      const std::function<void(int)>& frame) {
    mk::Director* director = mk::Director::getInstance();
    Moment m{name, aim};
    std::vector<double> tracked, whole;
    long long drawn = 0, counted = 0;
    int f = 0;
    for (int r = 0; r < rounds; ++r)
        for (bool track : {true, false}) {
            director->setDamageTracking(track);
            std::vector<double> times;
            for (int i = 0; i < frames + 2; ++i, ++f) {
                const auto t0 = Clock::now();
                frame(f);
                glFinish();
                const double ms = msSince(t0);
                if (i < 2) continue; // the first tracked frame is whole
                times.push_back(ms);
                if (track) drawn += director->getLastDrawnPixels(), ++counted;
            }
            (track ? tracked : whole).push_back(median(times));
        }
    director->setDamageTracking(true);
    m.tracked = median(tracked);
    m.whole = median(whole);
    const mk::Size win = director->getWinSize();
    const double window = static_cast<double>(win.width) * static_cast<double>(win.height);
    if (counted > 0 && window > 0)
        m.drawnPercent = 100.0 * static_cast<double>(drawn) / static_cast<double>(counted) / window;
    return m;
}

inline void printMomentsHeader(const char* screen, int frames, int rounds) {
    std::printf("\n%s frames against the limit (ms, median of %d rounds of %d frames, "
                "LP_NUM_THREADS=%s); fills = frame time / one window fill\n",
                screen, rounds, frames, std::getenv("LP_NUM_THREADS"));
    std::printf("%-10s %-22s %9s %7s %9s %7s %8s %8s %9s\n", "size", "moment", "tracked", "fills",
                "whole", "fills", "fill ms", "drawn %", "aim");
}

inline void printMoments(int w, int h, double fillMs, const std::vector<Moment>& moments) {
    char size[24];
    std::snprintf(size, sizeof size, "%dx%d", w, h);
    for (const Moment& m : moments) {
        const double fills = fillMs > 0 ? m.tracked / fillMs : 0;
        const bool over = m.aimInMs ? m.tracked > m.aim : fills > m.aim;
        std::printf("%-10s %-22s %9.2f %7.3f %9.2f %7.3f %8.2f %8.2f %6.2f %s%s\n", size,
                    m.name.c_str(), m.tracked, fills, m.whole, fillMs > 0 ? m.whole / fillMs : 0,
                    fillMs, m.drawnPercent, m.aim, m.aimInMs ? "ms" : "fl", over ? " over" : "");
    }
    std::fflush(stdout);
}

} // namespace bench
