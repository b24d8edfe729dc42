/*
 * Writes small PNG files into a temporary asset folder, loads them through the shared texture
 * cache and checks what the cache keeps, hands out again and drops. The cache and the asset root
 * are global, so the fixture sets them up and restores them around each test. Whether a picture
 * counts as unused depends on its references, so some tests drain the autorelease pool first to
 * let go of those still waiting there.
 */
#include "engine/render/TextureCache.h"
#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>

namespace mk::test {
namespace {

class TextureCacheTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        folder = tempPath("assets/");
        std::filesystem::create_directories(folder);
        // Read before the root is replaced, so that TearDown can put it back for other tests in
        // the process.
        previousRoot = files::assetRoot();
        files::setAssetRoot(folder);
    }
    void TearDown() override {
        // The cache outlives the test. It is emptied first, while the context that its textures
        // belong to still exists; the base class ends that context last.
        TextureCache::instance().removeAllTextures();
        files::setAssetRoot(previousRoot);
        std::filesystem::remove_all(folder);
        GLTest::TearDown();
    }
    std::string folder;
    std::string previousRoot;
};

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndRefusesBadFiles) {
    std::vector<std::uint8_t> rgba(6 * 4 * 4, 0);
    // Makes columns 2 to 4 of rows 1 and 2 opaque, hence the expected opaque rectangle at (2, 1),
    // 3 wide and 2 high.
    for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 5; ++x)
            rgba[(y * 6 + x) * 4 + 3] = 255;
    ASSERT_TRUE(encodePNG(folder + "eye shade 1.png", 6, 4, rgba.data(), true, false));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // cache reads it.
    std::ofstream(folder + "not a picture.png") << "hello";

    TextureCache& cache = TextureCache::instance();
    Texture2D* texture = cache.addImage("eye shade 1.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 6);
    EXPECT_EQ(texture->pixelsHigh(), 4);
    EXPECT_FALSE(texture->isOpaque());
    EXPECT_EQ(texture->opaqueRect(), Rect(2, 1, 3, 2));
    EXPECT_EQ(cache.addImage("eye shade 1.png"), texture);
    EXPECT_EQ(cache.addImage(folder + "eye shade 1.png"), texture) << "keyed by full path";
    EXPECT_EQ(cache.size(), 1u);

    for (const char* bad : {"missing.png", "not a picture.png"}) {
        SCOPED_TRACE(bad);
        // A new capture in each round, so the message about one file can't pass for the other's.
        LogCapture logs;
        EXPECT_EQ(cache.addImage(bad), nullptr);
        EXPECT_TRUE(logs.contains(bad));
    }
    EXPECT_EQ(cache.size(), 1u);
    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, TexturesOfAnEndedContextAreLoadedAgain) {
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    ASSERT_TRUE(encodePNG(folder + "white.png", 4, 4, rgba.data(), true, false));
    // Held through the change of context so that the old object stays alive: a new texture can't
    // get its address, and comparing the pointers below means something.
    RefPtr<Texture2D> first = TextureCache::instance().addImage("white.png");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isOpaque());

    // The renderer was built on the context, so it goes before the context is replaced.
    renderer.reset();
    context = createHeadlessContext(8, 8);
    ASSERT_TRUE(context);
    renderer = std::make_unique<GLES2Renderer>(*context);
    EXPECT_FALSE(first->isLive());
    Texture2D* again = TextureCache::instance().addImage("white.png");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first.get());
    EXPECT_TRUE(again->isLive());
}

TEST_F(TextureCacheTest, LiveBytesFollowTexturesAndALeftSceneTakesItsUnusedPictures) {
    std::vector<std::uint8_t> rgba(10 * 20 * 4, 255);
    ASSERT_TRUE(encodePNG(folder + "a.png", 10, 20, rgba.data(), true, false));
    ASSERT_TRUE(encodePNG(folder + "b.png", 10, 20, rgba.data(), true, false));
    TextureCache& cache = TextureCache::instance();
    // Other textures may already be alive, so the checks below look at the growth from here.
    const std::size_t before = Texture2D::liveBytes();
    {
        RefPtr<Texture2D> kept(cache.addImage("a.png"));
        ASSERT_NE(cache.addImage("b.png"), nullptr);
        // Four bytes per pixel: two pictures of 10 by 20 take 1600 bytes, and the 30 by 30 target
        // below adds 3600 that the cache doesn't count.
        EXPECT_EQ(Texture2D::liveBytes() - before, 2u * 10 * 20 * 4);
        EXPECT_EQ(cache.cachedBytes(), 2u * 10 * 20 * 4);
        {
            RefPtr<Texture2D> target(Texture2D::createRenderable(30, 30));
            EXPECT_EQ(Texture2D::liveBytes() - before, 2u * 10 * 20 * 4 + 30 * 30 * 4);
        }
        AutoreleasePool::current().drain(); // as at the end of a frame
        // Only the cache holds b: it goes, a stays.
        cache.removeUnusedTextures();
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache.textureForName("a.png"), kept.get());
        EXPECT_EQ(cache.textureForName("b.png"), nullptr);
        EXPECT_EQ(Texture2D::liveBytes() - before, 10u * 20 * 4);
    }
    // The holder of a went out of scope with the block, so now it is unused as well and the count
    // returns to its start.
    cache.removeUnusedTextures();
    EXPECT_EQ(Texture2D::liveBytes(), before);
}

// A picture taken off the screen leaves the cache once its last user lets go,
// and stays while anything else still shows it.
TEST_F(TextureCacheTest, ReleaseIfUnusedDropsAPictureOnlyWhenNothingElseHoldsIt) {
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 255);
    ASSERT_TRUE(encodePNG(folder + "worn.png", 8, 8, rgba.data(), true, false));
    TextureCache& cache = TextureCache::instance();
    RefPtr<Texture2D> shown(cache.addImage("worn.png"));
    AutoreleasePool::current().drain(); // as at the end of a frame
    // Two holders besides the cache: releasing one clears that pointer but must leave the entry in
    // place for the other.
    RefPtr<Texture2D> taken = shown;
    cache.releaseIfUnused(taken);
    EXPECT_EQ(taken.get(), nullptr);
    EXPECT_NE(cache.textureForName("worn.png"), nullptr) << "still shown elsewhere";

    // Now the cache is the sole other holder, so the entry goes too.
    cache.releaseIfUnused(shown);
    EXPECT_EQ(cache.textureForName("worn.png"), nullptr);
    RefPtr<Texture2D> none;
    cache.releaseIfUnused(none); // nothing held: nothing happens
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace
} // namespace mk::test
