/*
 * Checks that a batch of pictures named ahead of time is decoded on the worker, uploaded a few per
 * frame into the shared texture cache, and dropped again if nobody takes it over. The fixture
 * writes four small PNGs to a temporary folder and points the asset root there, so plain names
 * resolve to them. The tests drive both halves by hand: the worker is finished or held for the
 * decoding, and advance or finish does the uploading. Worker, cache and asset root are shared by
 * the whole process, so TearDown puts them back.
 */
#include "engine/render/TexturePrefetch.h"
#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Worker.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "tests/support/LogCapture.h"

#include <filesystem>

namespace mk::test {
namespace {

class TexturePrefetchTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        folder = tempPath("prefetch/");
        std::filesystem::create_directories(folder);
        previousRoot = files::assetRoot();
        files::setAssetRoot(folder);
        // Pictures of different sizes, so each is told apart in the cache.
        for (int i = 1; i <= 4; ++i) {
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(i * 3 * 4), 200);
            ASSERT_TRUE(encodePNG(folder + name(i), i, 3, rgba.data(), true, false));
        }
    }
    void TearDown() override {
        // The hold comes off before finishAll, since held work cannot be finished. Jobs then end
        // before the cache is emptied and the folder they read from is deleted.
        Worker::instance().setHeld(false);
        Worker::instance().finishAll();
        TextureCache::instance().removeAllTextures();
        files::setAssetRoot(previousRoot);
        std::filesystem::remove_all(folder);
        GLTest::TearDown();
    }
    static std::string name(int i) { return "shelf " + std::to_string(i) + ".png"; }
    std::vector<std::string> names(int n) const {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(name(i));
        return v;
    }
    std::string folder;
    std::string previousRoot;
};

TEST_F(TexturePrefetchTest, PicturesComeIntoTheCacheInListOrderAFewAFrameAndLoadNoMore) {
    TextureCache& cache = TextureCache::instance();
    std::vector<std::string> list = names(4);
    // The missing name goes second, so the order is shelf 1, missing, shelf 2, 3, 4 and the first
    // two uploads have to step over it.
    list.insert(list.begin() + 1, "not there.png");
    LogCapture logs;
    TexturePrefetch prefetch(list);
    EXPECT_EQ(prefetch.count(), 5u);
    Worker::instance().finishAll();
    // Decoding and uploading each make up half of the progress: 5 of 5 decoded and 0 of 5 uploaded
    // gives 0.5.
    EXPECT_FLOAT_EQ(prefetch.progress(), 0.5f) << "all decoded, none uploaded";
    // Two uploads a frame; the missing picture counts as done on the way.
    prefetch.advance(0, 2);
    EXPECT_NE(cache.textureForName(name(1)), nullptr);
    EXPECT_NE(cache.textureForName(name(2)), nullptr);
    EXPECT_EQ(cache.textureForName(name(3)), nullptr);
    EXPECT_FALSE(prefetch.ready());
    prefetch.advance(0, 2);
    EXPECT_TRUE(prefetch.ready());
    EXPECT_FLOAT_EQ(prefetch.progress(), 1.0f);
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_TRUE(logs.lines().empty()) << "the screen's own load reports what is missing";

    const std::size_t loads = cache.loadsOnTheSpot();
    for (int i = 1; i <= 4; ++i) {
        Texture2D* texture = cache.addImage(name(i));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixelsWide(), i);
        EXPECT_EQ(texture->pixelsHigh(), 3);
    }
    EXPECT_EQ(cache.loadsOnTheSpot(), loads);
}

TEST_F(TexturePrefetchTest, ABatchLetGoBeforeItsScreenOpensLeavesNothingBehind) {
    TextureCache& cache = TextureCache::instance();
    RefPtr<Texture2D> shown = cache.addImage(name(1)); // a picture on screen already
    const std::size_t liveBefore = Texture2D::liveCount();
    {
        TexturePrefetch prefetch(names(4));
        prefetch.finish();
        // Draining drops references still waiting in the pool, so they cannot keep pictures alive
        // when the batch goes at the end of this block.
        AutoreleasePool::current().drain(); // the frame ends
        EXPECT_TRUE(prefetch.ready());
        EXPECT_EQ(cache.size(), 4u);
    }
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.textureForName(name(1)), shown.get());
    EXPECT_EQ(Texture2D::liveCount(), liveBefore);

    // Handed over, the pictures are the holder's: they stay while it holds them.
    std::vector<RefPtr<Texture2D>> held;
    {
        TexturePrefetch prefetch(names(3));
        prefetch.finish();
        AutoreleasePool::current().drain();
        held = prefetch.handOver();
    }
    // Three names were asked for, but shelf 1 was cached beforehand, so shelf 2 and shelf 3 are
    // what the batch hands over.
    EXPECT_EQ(held.size(), 2u) << "the picture on screen was not the batch's";
    EXPECT_EQ(cache.size(), 3u);
    for (auto& picture : held)
        cache.releaseIfUnused(picture);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TexturePrefetchTest, WhileTheWorkerIsHeldTheBatchWaitsWithoutBlockingAFrame) {
    Worker::instance().setHeld(true);
    TexturePrefetch prefetch(names(4));
    for (int frame = 0; frame < 5; ++frame)
        prefetch.advance(2, 3);
    prefetch.finish(); // gives up: nothing can be decoded now
    EXPECT_FALSE(prefetch.ready());
    EXPECT_FLOAT_EQ(prefetch.progress(), 0.0f);
    EXPECT_EQ(TextureCache::instance().size(), 0u);
    Worker::instance().setHeld(false);
    // The same batch carries on after giving up: its four requests were kept, so no new prefetch
    // is needed.
    prefetch.finish();
    EXPECT_TRUE(prefetch.ready());
    EXPECT_EQ(TextureCache::instance().size(), 4u);
}

} // namespace
} // namespace mk::test
