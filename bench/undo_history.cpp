// The makeover screens' step history, played headless through the whole game
// at 768x1024 and 1536x2048 with llvmpipe on two threads (LP_NUM_THREADS=2,
// as a small phone-class CPU).
//
// Memory: the bytes the history holds after 20 strokes of one kind (each
// washing tool and eraser of the spa, each cosmetic of the make-up screen,
// strokes over the face a row apart), beside one window-sized layer
// (w x h x 4 bytes), and the live texture bytes above the level before the
// strokes (what the screen itself holds for them, history or not).
//
// Speed: the median time of the frame that takes a stroke back (the undo key
// pressed, the frame drawn as it is tracked, GL finished), beside one window
// fill timed in the same run (see bench/Limit.h). Aim: under 1 fill.
//
// Usage: bench_undo_history [strokes]   (default 20)

#include "bench/Limit.h"
#include "bench/Timing.h"
#include "bench/Usage.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/TableView.h"
#include "makeup/makeUp.h"
#include "shell/UndoHistory.h"
#include "spa/HelloWorld.h"
#include "tests/support/GameHarness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "Usage: bench_undo_history [strokes]   (default 20)";

template <class Screen> Screen* screenOf(mk::test::GameHarness& game) {
    mk::Scene* scene = game.runningScene();
    return scene && scene->getChildrenCount() ? dynamic_cast<Screen*>(scene->getChildren()[0])
                                              : nullptr;
}

struct Kind {
    const char* name;
    int page;
    int cell;
    // Where on the design screen the strokes run (finger), the first row.
    float x0, x1, y;
};

struct Figures {
    std::string name;
    double layers = 0;    // history bytes in window-sized layers
    double textures = 0;  // live texture bytes above the start, in layers
    double undoFills = 0; // the undo frame in window fills
};

// One frame, GL finished, in milliseconds.
double timedFrame(mk::test::GameHarness& game, const std::function<void()>& input) {
    const auto t0 = bench::Clock::now();
    input();
    game.step(1);
    (void)game.engine().pixel(0, 0);
    return bench::msSince(t0);
}

// A finger from a cell of the shelf (window point `from`) over the face along
// `row` (design units, window origin bottom left), then lifted; the tool is
// home after.
void stroke(mk::test::GameHarness& game, int w, int h, mk::Vec2 from, float x0, float x1, float y) {
    const float sx = static_cast<float>(w) / 768, sy = static_cast<float>(h) / 1024;
    const float H = static_cast<float>(h);
    game.down(from.x, H - from.y);
    game.step(1);
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16;
        game.move((x0 + (x1 - x0) * t) * sx, H - y * sy);
        game.step(1);
    }
    game.up(x1 * sx, H - y * sy);
    game.advance(1.3);
}

template <class Screen>
Figures measureKind(mk::test::GameHarness& game, int w, int h, const Kind& kind, int strokes,
                    double fillMs, const std::function<mk::Vec2()>& cellPoint) {
    Figures f;
    f.name = kind.name;
    Screen* screen = screenOf<Screen>(game);
    if (!screen) return f;
    const double layer = static_cast<double>(w) * h * 4;
    const std::size_t texturesBefore = mk::Texture2D::liveBytes();
    for (int i = 0; i < strokes; ++i)
        stroke(game, w, h, cellPoint(), kind.x0, kind.x1,
               kind.y + static_cast<float>(i % 10) * 12.0f);
    f.layers = static_cast<double>(screen->getHistory().bytesHeld()) / layer;
    f.textures =
        (static_cast<double>(mk::Texture2D::liveBytes()) - static_cast<double>(texturesBefore)) /
        layer;
    std::vector<double> undos;
    while (screen->getHistory().canUndo())
        undos.push_back(timedFrame(game, [] { mk::KeypadDispatcher::instance().keyUndo(); }));
    f.undoFills = fillMs > 0 ? bench::median(undos) / fillMs : 0;
    return f;
}

void print(int w, int h, const std::vector<Figures>& all, double fillMs) {
    std::printf("\n%dx%d: one window-sized layer %.1f MB, one window fill %.2f ms\n", w, h,
                static_cast<double>(w) * h * 4 / 1e6, fillMs);
    std::printf("  %-22s %16s %18s %16s\n", "20 strokes of", "history, layers", "textures, layers",
                "undo frame, fills");
    for (const Figures& f : all)
        std::printf("  %-22s %16.2f %18.2f %16.2f\n", f.name.c_str(), f.layers, f.textures,
                    f.undoFills);
}

void spaKinds(int w, int h, int strokes) {
    const Kind kinds[] = {
        {"spa soap", 1, 1, 260, 500, 330},
        {"spa shower", 1, 2, 260, 500, 330},
        {"spa cream brush", 2, 3, 260, 500, 330},
        {"spa facial brush", 3, 9, 260, 500, 330},
        {"spa pimple catcher", 4, 12, 440, 560, 300},
        {"spa blackhead remover", 4, 14, 330, 440, 420},
    };
    std::vector<Figures> all;
    double fillMs = 0;
    for (const Kind& kind : kinds) {
        mk::test::GameHarness game(w, h);
        if (!game.ok()) return;
        game.launch();
        game.settings().setBoolForKey("animation_on_spa", false);
        mk::Director::getInstance()->replaceScene(HelloWorld::scene());
        game.step(2);
        if (fillMs == 0) fillMs = bench::windowFillMs(w, h, 15);
        HelloWorld* s = screenOf<HelloWorld>(game);
        if (!s) return;
        while (s->getPage() < kind.page) {
            s->rightButtonCick(nullptr);
            game.advance(0.7);
        }
        auto cellPoint = [&] {
            const float shift = static_cast<float>(w) * static_cast<float>(s->getPage() - 1);
            const mk::Vec2 at = s->getShelf()->offsetFromIndex(static_cast<unsigned>(kind.cell));
            const spa::ShelfCell& c = spa::kShelf[kind.cell];
            const float sx = static_cast<float>(w) / 768, sy = static_cast<float>(h) / 1024;
            return mk::Vec2{at.x - shift + 0.5f * c.hitWidth * sx,
                            at.y + std::min(0.5f * c.hitHeight * sy, 40 * sy)};
        };
        all.push_back(measureKind<HelloWorld>(game, w, h, kind, strokes, fillMs, cellPoint));
    }
    print(w, h, all, fillMs);
}

void makeUpKinds(int w, int h, int strokes) {
    // Lipstick and glitter strokes run along the lips (the finger a little
    // below the brush), blush over the cheeks, mascara over the lashes.
    const Kind kinds[] = {
        {"make-up blush", 3, 5, 230, 330, 380},
        {"make-up lipstick", 4, 9, 330, 440, 490},
        {"make-up glitter lipstick", 5, 17, 330, 440, 490},
        {"make-up mascara", 7, 27, 230, 330, 560},
    };
    std::vector<Figures> all;
    double fillMs = 0;
    for (const Kind& kind : kinds) {
        mk::test::GameHarness game(w, h);
        if (!game.ok()) return;
        game.launch();
        game.step(2);
        mk::Director::getInstance()->replaceScene(makeUp::scene());
        game.step(1);
        game.advance(4.2);
        if (fillMs == 0) fillMs = bench::windowFillMs(w, h, 15);
        makeUp* s = screenOf<makeUp>(game);
        if (!s) return;
        while (s->getShelfPage() < kind.page) {
            s->rightButtonCick(nullptr);
            game.advance(0.7);
        }
        auto cellPoint = [&] {
            const mk::Vec2 o = s->hitOrigin(kind.cell);
            const auto& sizes = s->hitSizes();
            return mk::Vec2{o.x + 0.5f * sizes[static_cast<std::size_t>(kind.cell)]->getValue(),
                            o.y +
                                0.8f * sizes[static_cast<std::size_t>(kind.cell) + 34]->getValue()};
        };
        all.push_back(measureKind<makeUp>(game, w, h, kind, strokes, fillMs, cellPoint));
    }
    print(w, h, all, fillMs);
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, kUsage)) return 0;
    const int strokes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::printf("raster threads: %s; %d strokes of each kind, then each taken back\n",
                bench::rasterThreads(), strokes);
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        spaKinds(w, h, strokes);
        makeUpKinds(w, h, strokes);
    }
    return 0;
}
