/*
 * Writes particle descriptions as plist files under the data folder, loads them and checks the
 * resulting systems by particle count, position and drawn pixels. The tests change single entries
 * of one base description, falling(), to try out clamping, blend factors and a missing texture.
 * Time advances through engine steps, sixty to the second, so the expected counts follow from the
 * emission rate and the lifespan. Log messages are captured to confirm that bad values are
 * reported.
 */
#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/ParticleSystemQuad.h"
#include "engine/ui/PlistDictionary.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <numeric>

namespace mk::test {
namespace {

// Each value is a ready-made XML element and goes in unescaped. Entries keep their order, and a
// repeated key is written again rather than merged.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : entries)
        s += "<key>" + k + "</key>" + v + "\n";
    return s + "</dict>\n</plist>\n";
}
std::string real(double v) {
    return "<real>" + std::to_string(v) + "</real>";
}

class ParticleSystemTest : public InputTest {
protected:
    // Writes a description (and a white 8x8 drop beside it) under the data folder.
    std::string write(const std::string& name, const std::string& text) {
        const std::string dir = engine.dataFolder() + "/fx/";
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed to the loader.
        std::ofstream(dir + name) << text;
        return dir + name;
    }
    void writeDrop() {
        std::vector<std::uint8_t> px(8 * 8 * 4, 255);
        // A failed ASSERT returns from this helper alone, not from the test that called it. It
        // also needs the fx folder to exist, as nothing here creates it.
        ASSERT_TRUE(encodePNG(engine.dataFolder() + "/fx/drop.png", 8, 8, px.data(), true, false));
    }
    // Emits 100 a second for 0.3 s, about 30 particles, which stays below the limit of 50. With
    // zero speed, gravity alone moves them. maxParticles must stay first, because the clamping
    // test replaces it through entries[0].
    std::vector<std::pair<std::string, std::string>> falling() {
        return {{"maxParticles", "<integer>50</integer>"},
                {"duration", real(0.3)},
                {"emissionRate", real(100)},
                {"particleLifespan", real(0.5)},
                {"speed", real(0)},
                {"gravityx", real(0)},
                {"gravityy", real(-400)},
                {"startParticleSize", real(12)},
                {"finishParticleSize", real(12)},
                {"startColorRed", real(1)},
                {"startColorGreen", real(1)},
                {"startColorBlue", real(1)},
                {"startColorAlpha", real(1)},
                {"finishColorAlpha", real(1)},
                {"finishColorRed", real(1)},
                {"finishColorGreen", real(1)},
                {"finishColorBlue", real(1)},
                {"textureFileName", "<string>drop.png</string>"}};
    }
};

TEST_F(ParticleSystemTest, ParticlesAppearFallWithGravityAndDie) {
    ASSERT_TRUE(engine.ok());
    // write() would create this folder, but the drop is written before it runs.
    std::filesystem::create_directories(engine.dataFolder() + "/fx");
    writeDrop();
    ParticleSystemQuad* system = ParticleSystemQuad::create(write("fall.plist", plist(falling())));
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    system->setPosition(320, 800);
    scene->addChild(system);
    EXPECT_EQ(system->getParticleCount(), 0u);

    engine.step(6); // 0.1 s: about ten emitted
    // About ten are due; the margin allows for rounding at the first and last frame.
    EXPECT_GE(system->getParticleCount(), 8u);
    EXPECT_LE(system->getParticleCount(), 11u);
    // Drawn where they are: white around the emitter.
    const Capture early = engine.capture();
    int whiteNear = 0;
    // After 0.1 s the oldest particle has fallen about 2 pixels (half of 400 times 0.1 squared),
    // so the 12-pixel squares still lie around y 800, inside this box.
    for (int y = 770; y <= 810; ++y)
        for (int x = 310; x <= 330; ++x)
            whiteNear += early.at(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(whiteNear, 50);

    // Finds the smallest y, which belongs to the oldest particle, since all start at rest under
    // the same gravity. With no particles it returns the starting value 1e9.
    auto lowest = [&] {
        const auto p = system->particlePositions();
        return std::accumulate(p.begin(), p.end(), 1e9f,
                               [](float m, Vec2 v) { return std::min(m, v.y); });
    };
    auto accelerating = [&] {
        // Fallen distance grows with the square of time: compare two spans.
        const float y0 = lowest();
        engine.step(6);
        const float y1 = lowest();
        engine.step(6);
        const float y2 = lowest();
        return std::pair(y0 - y1, y1 - y2);
    };
    const auto [first, second] = accelerating();
    EXPECT_GT(first, 0);
    // From rest the oldest falls about 2, 8 and 18 pixels by 0.1, 0.2 and 0.3 s. The spans are
    // then 6 and 10, a ratio near 1.7, while steady speed would give 1.
    EXPECT_GT(second, first * 1.3f);

    engine.advance(1.0); // emission ended at 0.3 s, lives are 0.5 s
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_FALSE(system->isActive());
    const Capture late = engine.capture();
    // Sampling every third pixel is enough, as a 12-pixel particle cannot fit between the samples.
    for (int y = 0; y < late.height; y += 3)
        for (int x = 0; x < late.width; x += 3)
            ASSERT_LT(late.at(x, y).r, 30) << x << "," << y;
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereEmittedWhenTheEmitterMoves) {
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(ParticleConfig{}, nullptr);
    ASSERT_NE(system, nullptr);
    Node* carrier = Node::create();
    carrier->addChild(system, -1, 100);
    scene->addChild(carrier);
    engine.step(12);
    ASSERT_GT(system->getParticleCount(), 0u);
    const Vec2 before = system->particlePositions().front();
    // No frame is stepped between the two readings, so the particles have not moved by themselves.
    // Positions are given relative to the emitter: staying put in the world while the carrier
    // moves 200 right makes x smaller by 200.
    carrier->setPosition(200, 0);
    const Vec2 after = system->particlePositions().front();
    EXPECT_NEAR(after.x, before.x - 200, 1e-3);
    // Removable by tag with cleanup.
    carrier->removeChildByTag(100, true);
    EXPECT_EQ(carrier->getChildByTag(100), nullptr);
}

TEST_F(ParticleSystemTest, OutOfRangeValuesAreClampedAndAMissingTextureDrawsNothing) {
    ASSERT_TRUE(engine.ok());
    LogCapture logs;
    auto entries = falling();
    entries[0] = {"maxParticles", "<integer>999999999</integer>"};
    entries.push_back({"startColorAlpha", real(7)});
    entries.push_back({"particleLifespan", real(-3)});
    entries.back() = {"particleLifespanVariance", real(-2)};
    entries.push_back({"blendFuncSource", "<integer>12345</integer>"});
    entries.push_back({"textureFileName", "<string>no_such_drop.png</string>"});
    ParticleSystemQuad* system = ParticleSystemQuad::create(write("bad.plist", plist(entries)));
    ASSERT_NE(system, nullptr);
    // The huge count is cut to 10000 and the alpha of 7 to 1, while the unknown blend factor
    // leaves the default pair in place.
    EXPECT_EQ(system->getConfig().maxParticles, 10000);
    EXPECT_FLOAT_EQ(system->getConfig().startColor.a, 1.0f);
    EXPECT_GE(system->getConfig().lifeVar, 0.0f);
    EXPECT_EQ(system->getBlendFunc(), (BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_TRUE(logs.contains("maxParticles"));
    EXPECT_TRUE(logs.contains("not found"));
    EXPECT_EQ(system->getTexture(), nullptr);

    system->setPosition(320, 480);
    scene->addChild(system);
    engine.step(10);
    // Without a texture the particles still live and move; only the drawing is left out, so the
    // pixel just below the emitter stays black.
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_LT(engine.pixel(320, 478).r, 30);
}

// Numbers no GL factor can be (negative, huge, not whole) keep the default blend.
TEST_F(ParticleSystemTest, BlendFactorsThatAreNoGLFactorKeepTheDefaultBlend) {
    ASSERT_TRUE(engine.ok());
    // Some of these would turn into real factors if merely converted: 770.5 truncates to 770,
    // which is GL_SRC_ALPHA, and 4294967297 is 2^32 + 1, which cut to 32 bits gives 1, GL_ONE.
    for (const char* bad : {"<integer>-1</integer>", "<real>1e300</real>", "<real>-1e300</real>",
                            "<real>770.5</real>", "<integer>4294967297</integer>"}) {
        SCOPED_TRACE(bad);
        // Made anew for each value, so that a message from an earlier round cannot satisfy the
        // check below.
        LogCapture logs;
        auto entries = falling();
        entries.push_back({"blendFuncDestination", bad});
        ParticleSystemQuad* system =
            ParticleSystemQuad::create(write("blend.plist", plist(entries)));
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getBlendFunc(), (BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
        EXPECT_TRUE(logs.contains("are not GL factors"));
    }
}

TEST_F(ParticleSystemTest, UnreadableDescriptionsGiveNoSystem) {
    LogCapture logs;
    // Three kinds of failure: no file at all, XML that breaks off inside a key, and well-formed
    // XML whose root is an array instead of a dictionary.
    EXPECT_EQ(ParticleSystemQuad::create("fx/none.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(write("junk.plist", "<plist><dict><key>a")), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(write("array.plist", "<plist><array/></plist>")), nullptr);
    EXPECT_TRUE(logs.contains("cannot read"));
    EXPECT_TRUE(logs.contains("no top-level dictionary"));
}

TEST_F(ParticleSystemTest, TheShowerSprayOfTheGameLoads) {
    const std::string path = files::fullPathForFilename("spa/shower.plist");
    if (!files::exists(path)) GTEST_SKIP() << "assets not generated";
    // Takes the short name, so the lookup of the asset is tested too; the full path above serves
    // just to see whether the asset exists.
    ParticleSystemQuad* spray = ParticleSystemQuad::create("spa/shower.plist");
    ASSERT_NE(spray, nullptr);
    EXPECT_NE(spray->getTexture(), nullptr);
    scene->addChild(spray);
    engine.step(30);
    EXPECT_GT(spray->getParticleCount(), 50u);
}

} // namespace
} // namespace mk::test
