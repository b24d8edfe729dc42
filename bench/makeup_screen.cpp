// The make-up screen, booted headless as the game runs it:
//
// 1. live texture bytes (all, and render targets alone) and the frame time (drawn whole) of
//    the made-up screen after 1, 10 and 50 colour changes (and 50 at 1536x2048), with finished
//    results baked into one picture beside the baseline that stacks every
//    result as a picture of its own (as the screen was first written);
// 2. the moments idle, blush rubbing and lipstick rubbing, each with damage
//    tracking and as a whole redraw, in window fills (see bench/Limit.h);
// 3. the save button (capture + PNG) at 768x1024 and 1536x2048 beside
//    libpng's default settings writing the same captured screen.
//
// Usage: bench_makeup_screen [frames]   (default 30; LP_NUM_THREADS is the
// caller's, two when unset)

#include "bench/Limit.h"
#include "bench/ReviewFrames.h"
#include "bench/Timing.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "makeup/makeUp.h"
#include "shell/PictureSaving.h"
#include "shell/Utils.h"
#include "shell/helping.h"
#include "tests/support/GameHarness.h"

#include "bench/LibpngDefault.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "Usage: bench_makeup_screen [frames]   (default 30)";

using bench::Clock;
using bench::msSince;

using bench::median;

double mib(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::size_t targetBytes() {
    return mk::Texture2D::liveBytes() - mk::TextureCache::instance().cachedBytes();
}

// A booted game showing a ready make-up screen.
struct Session {
    std::unique_ptr<mk::test::GameHarness> game;
    int w, h;

    Session(int width, int height, bool bake) : w(width), h(height) {
        makeUp::setBakingResults(bake);
        game = std::make_unique<mk::test::GameHarness>(w, h);
        game->launch();
        game->step(2);
        mk::Director::getInstance()->replaceScene(makeUp::scene());
        game->step(1);
        game->advance(4.2);
        makeUp::setBakingResults(true);
    }
    bool ok() const { return game->ok() && screen(); }
    makeUp* screen() const {
        mk::Scene* scene = game->runningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<makeUp*>(scene->getChildren()[0]);
    }
    void toPage(int page) {
        while (screen()->getShelfPage() < page) {
            screen()->rightButtonCick(nullptr);
            game->advance(0.7);
        }
    }
    // Colour change k: lipstick, blush and eye shade in turn, each finishing
    // the one before into the face.
    void colourChange(int k) {
        makeUp* s = screen();
        switch (k % 3) {
        case 0:
            s->changeMaskingIamgeForLipStick(9 + k % 16);
            break;
        case 1:
            s->changeMaskingIamgeForBlushon(5 + k % 4);
            break;
        default:
            s->changeMaskingIamgeForEyeShade(1 + k % 6);
            break;
        }
    }
    // Drawn whole: a frame at rest with damage tracking draws nothing.
    double frameMs(int frames) {
        mk::Director::getInstance()->setDamageTracking(false);
        std::vector<double> times;
        for (int i = 0; i < frames; ++i) {
            const auto t0 = Clock::now();
            game->step(1);
            glFinish();
            times.push_back(msSince(t0));
        }
        mk::Director::getInstance()->setDamageTracking(true);
        return median(times);
    }
};

void colourChanges(int frames) {
    std::printf("\n1. Made-up screen after N colour changes\n");
    std::printf("%-10s %-6s %-9s %12s %14s %12s\n", "size", "N", "results", "live MiB",
                "targets MiB", "frame ms");
    struct Row {
        int w, h, n;
    };
    for (const Row row :
         {Row{768, 1024, 1}, Row{768, 1024, 10}, Row{768, 1024, 50}, Row{1536, 2048, 50}}) {
        double frame[2] = {0, 0};
        for (bool bake : {false, true}) {
            Session s(row.w, row.h, bake);
            if (!s.ok()) return;
            for (int k = 0; k < row.n; ++k) {
                s.colourChange(k);
                s.game->step(1); // one choice a frame, as fingers make them
            }
            s.game->step(2);
            frame[bake] = s.frameMs(frames);
            std::printf("%4dx%-5d %-6d %-9s %12.1f %14.1f %12.2f\n", row.w, row.h, row.n,
                        bake ? "baked" : "stacked", mib(mk::Texture2D::liveBytes()),
                        mib(targetBytes()), frame[bake]);
        }
        std::printf("%4dx%-5d %-6d ratio baked/stacked frame time: %.2f\n", row.w, row.h, row.n,
                    frame[1] / frame[0]);
    }
}

// The moments against the limit: the made-up screen at rest, the blush
// rubbed over the left cheek and the lipstick over the lips, a finger's step
// every frame at the pace of the review script, back and forth.
void limit(int frames) {
    const int rounds = 5;
    bench::printMomentsHeader("2. make-up", frames, rounds);
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        Session s(w, h, true);
        if (!s.ok()) return;
        auto& game = *s.game;
        const float sx = static_cast<float>(w) / 768, sy = static_cast<float>(h) / 1024;
        // A point inside cell i's hit area on the current page, in view pixels.
        auto cellView = [&](int cell) {
            const mk::Vec2 o = s.screen()->hitOrigin(cell);
            const auto& sizes = s.screen()->hitSizes();
            const float x = o.x + 0.5f * sizes[static_cast<std::size_t>(cell)]->getValue();
            const float y = o.y + 0.8f * sizes[static_cast<std::size_t>(cell) + 34]->getValue();
            return mk::Vec2{x, static_cast<float>(h) - y};
        };
        std::vector<bench::Moment> moments;
        s.toPage(3);
        game.step(2);
        moments.push_back(bench::measure("idle", 0.05, frames, rounds, [&](int) { game.step(1); }));
        const struct {
            const char* name;
            int page, cell;
            float x0, x1, y; // the stroke, design view pixels
        } tools[] = {{"blush rubbing", 3, 5, 210, 330, 605},
                     {"lipstick rubbing", 4, 9, 320, 450, 755}};
        for (const auto& t : tools) {
            s.toPage(t.page);
            game.step(2);
            const mk::Vec2 at = cellView(t.cell);
            game.down(at.x, at.y);
            game.step(1);
            game.move(t.x0 * sx, t.y * sy);
            game.step(1);
            // 15 design pixels a frame, as the review script strokes.
            const int steps = static_cast<int>((t.x1 - t.x0) / 15);
            moments.push_back(bench::measure(t.name, 0.15, frames, rounds, [&](int f) {
                const int k = f % (2 * steps);
                const float x = t.x0 + 15.0f * static_cast<float>(k < steps ? k : 2 * steps - k);
                game.move(x * sx, (t.y + static_cast<float>(f % 3)) * sy);
                game.step(1);
            }));
            game.up(t.x0 * sx, t.y * sy);
            game.advance(1);
        }
        bench::printMoments(w, h, bench::windowFillMs(w, h, frames), moments);
    }
}

// The same captured screen written by libpng with its default settings.
bool libpngSave(int w, int h, const std::string& path) {
    mk::RenderTexture* target = mk::RenderTexture::create(w, h);
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!target || !scene) return false;
    target->begin();
    scene->visit();
    target->end();
    return saveWithLibpngDefaults(target->readPixels(), w, h, path);
}

void saves() {
    std::printf("\n3. Save (capture + PNG) of the made-up screen\n");
    picture_saving::setWritesInTheFrame(true); // capture and PNG both timed here
    std::printf("%-10s %12s %14s %8s\n", "size", "ours ms", "libpng ms", "ratio");
    for (auto [w, h] : {std::pair{768, 1024}, std::pair{1536, 2048}}) {
        Session s(w, h, true);
        if (!s.ok()) return;
        for (int k = 0; k < 6; ++k)
            s.colourChange(k);
        s.game->step(2);
        mk::RefPtr<helping> sounds = helping::create();
        std::vector<double> ours, theirs;
        for (int i = 0; i < 5; ++i) {
            auto t0 = Clock::now();
            savePictureToGallery(sounds.get(), static_cast<float>(w), static_cast<float>(h));
            ours.push_back(msSince(t0));
            t0 = Clock::now();
            libpngSave(w, h, mk::files::writablePath() + "libpng_default.png");
            theirs.push_back(msSince(t0));
            s.game->step(1);
        }
        std::printf("%4dx%-5d %12.2f %14.2f %8.2f\n", w, h, median(ours), median(theirs),
                    median(ours) / median(theirs));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (bench::helpAsked(argc, argv, kUsage)) return 0;
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
    std::printf("make-up screen benchmark (LP_NUM_THREADS=%s, %d samples)\n",
                bench::rasterThreads(), frames);
    colourChanges(frames);
    limit(frames);
    saves();
    bench::printScriptFrames({"makeup.txt"});
    return 0;
}
