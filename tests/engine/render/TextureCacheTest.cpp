/*
 * Checks the texture cache against PNG files that each test writes into a folder of its own, which
 * the fixture makes the asset root. The tests ask for pictures by name, then follow them through
 * the cache's lookups, its byte counts and Texture2D's live bytes as holders let go. The cache is
 * one shared instance, so the fixture empties it after each test. Whether a picture counts as used
 * depends on the references held at that moment, which is why several tests drain the autorelease
 * pool before they ask.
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
    // The base goes first, so a renderer exists before any picture is loaded. The trailing slash
    // in "assets/" lets the tests append a bare file name to the folder.
    void SetUp() override {
        GLTest::SetUp();
        folder = tempPath("assets/");
        std::filesystem::create_directories(folder);
        previousRoot = files::assetRoot();
        files::setAssetRoot(folder);
    }
    // The cache is emptied before the base tears down, while the renderer and context still exist
    // for the textures it frees. The old asset root comes back before the folder is deleted.
    void TearDown() override {
        TextureCache::instance().removeAllTextures();
        files::setAssetRoot(previousRoot);
        std::filesystem::remove_all(folder);
        GLTest::TearDown();
    }
    std::string folder;
    std::string previousRoot;
};

TEST_F(TextureCacheTest, LoadsOncePerFullPathAndRefusesBadFiles) {
    // Six by four pixels, transparent but for columns 2 to 4 of rows 1 and 2, so the opaque part
    // is 3 by 2 at (2, 1). One clear row lies above it and one below, so counting rows from either
    // end gives the same rectangle.
    std::vector<std::uint8_t> rgba(6 * 4 * 4, 0);
    for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 5; ++x)
            rgba[(y * 6 + x) * 4 + 3] = 255;
    ASSERT_TRUE(encodePNG(folder + "eye shade 1.png", 6, 4, rgba.data(), true, false));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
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
        // A capture per round, so the message found belongs to this file and not to the one
        // before.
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
    // Holding the first texture keeps its address taken, so the later check for a different
    // pointer can't be fooled by reuse of the memory.
    RefPtr<Texture2D> first = TextureCache::instance().addImage("white.png");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isOpaque());

    // The renderer was built on the context, so it goes before the context is replaced.
    renderer.reset();
    context = createHeadlessContext(8, 8);
    ASSERT_TRUE(context);
    renderer = std::make_unique<GLES2Renderer>(*context);
    EXPECT_FALSE(first->isLive());
    // The test doesn't empty the cache, so the same name must yield a fresh texture and not the
    // dead one.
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
    // The count covers textures outside the cache too, so the test compares differences from this
    // start.
    const std::size_t before = Texture2D::liveBytes();
    {
        RefPtr<Texture2D> kept(cache.addImage("a.png"));
        ASSERT_NE(cache.addImage("b.png"), nullptr);
        EXPECT_EQ(Texture2D::liveBytes() - before, 2u * 10 * 20 * 4);
        EXPECT_EQ(cache.cachedBytes(), 2u * 10 * 20 * 4);
        {
            // A render target adds its 30 * 30 * 4 = 3600 bytes to the live total without being a
            // cached picture.
            RefPtr<Texture2D> target(Texture2D::createRenderable(30, 30));
            EXPECT_EQ(Texture2D::liveBytes() - before, 2u * 10 * 20 * 4 + 30 * 30 * 4);
        }
        AutoreleasePool::current().drain(); // as at the end of a frame
        // Only the cache holds b: it goes, a stays.
        cache.removeUnusedTextures();
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache.textureForName("a.png"), kept.get());
        // The file is still on disk, so null also shows that this lookup doesn't load.
        EXPECT_EQ(cache.textureForName("b.png"), nullptr);
        EXPECT_EQ(Texture2D::liveBytes() - before, 10u * 20 * 4);
    }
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
    // Two references now hold the picture. Giving up one clears that pointer but leaves the entry,
    // and giving up the second removes it.
    RefPtr<Texture2D> taken = shown;
    cache.releaseIfUnused(taken);
    EXPECT_EQ(taken.get(), nullptr);
    EXPECT_NE(cache.textureForName("worn.png"), nullptr) << "still shown elsewhere";

    cache.releaseIfUnused(shown);
    EXPECT_EQ(cache.textureForName("worn.png"), nullptr);
    RefPtr<Texture2D> none;
    cache.releaseIfUnused(none); // nothing held: nothing happens
    EXPECT_EQ(cache.size(), 0u);
}

// Pictures set aside stay decoded, the last few: one put back costs no decode,
// an older one goes as a released one goes, and leaving the scene takes them all.
TEST_F(TextureCacheTest, SetAsidePicturesStayDecodedUntilPushedOutOrTheSceneIsLeft) {
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 255);
    const std::size_t count = TextureCache::kSetAsideCount;
    std::vector<std::string> names;
    // One picture more than the cache sets aside, so exactly the first, the oldest, has to go.
    for (std::size_t i = 0; i <= count; ++i) {
        names.push_back("garment" + std::to_string(i) + ".png");
        ASSERT_TRUE(encodePNG(folder + names.back(), 8, 8, rgba.data(), true, false));
    }
    TextureCache& cache = TextureCache::instance();
    const std::size_t before = Texture2D::liveBytes();
    for (const std::string& name : names) {
        RefPtr<Texture2D> worn(cache.addImage(name));
        AutoreleasePool::current().drain(); // as at the end of a frame
        cache.setAside(worn);
        EXPECT_EQ(worn.get(), nullptr);
    }
    EXPECT_EQ(cache.textureForName(names[0]), nullptr) << "pushed out by later ones";
    for (std::size_t i = 1; i <= count; ++i)
        EXPECT_NE(cache.textureForName(names[i]), nullptr) << names[i];
    EXPECT_EQ(cache.setAsideBytes(), count * 8 * 8 * 4);
    EXPECT_EQ(Texture2D::liveBytes() - before, count * 8 * 8 * 4);

    // This counter tells a picture taken back from one decoded again, which the returned pointer
    // alone would not.
    const std::size_t loads = cache.loadsOnTheSpot();
    RefPtr<Texture2D> back(cache.addImage(names[count]));
    EXPECT_EQ(cache.loadsOnTheSpot(), loads) << "put back without a decode";
    EXPECT_EQ(cache.setAsideBytes(), (count - 1) * 8 * 8 * 4) << "shown again";

    // The last user lets go first, otherwise the picture would count as used and stay behind.
    back.reset();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(Texture2D::liveBytes(), before);
}

} // namespace
} // namespace mk::test
