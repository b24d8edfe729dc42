// The spa's washes and erasers on a bare screen holding only the spa's face
// pictures, at the design size and at twice it: what they keep alive and what
// they draw. Much faster than playing the whole game at 1536x2048.

#include "spa/SpaWashes.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "shell/Utils.h"
#include "spa/SpaErasers.h"
#include "spa/SpaPictures.h"
#include "spa/SpaShelfLayout.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using mk::Vec2;

// A screen of `scale` times the design size with the spa's face, its washes
// and its erasers.
class SpaWashesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { open(); }
    void TearDown() override { SpaWashes::setFoldsEarlierWashes(true); }

    void open() {
        m_parts.reset();
        m_engine.reset();
        const int scale = GetParam();
        m_engine = std::make_unique<mk::test::HeadlessEngine>(768 * scale, 1024 * scale);
        ASSERT_TRUE(m_engine->ok());
        m_w = static_cast<float>(m_engine->width());
        m_h = static_cast<float>(m_engine->height());
        mk::Scene* scene = m_engine->runEmptyScene();
        m_screen = mk::Layer::create();
        scene->addChild(m_screen);
        m_parts = std::make_unique<Parts>();
        m_parts->pictures.makeFaceLayer(m_screen);
        m_parts->pictures.buildFace(m_screen, m_w, m_h);
        m_parts->washes.attach(m_screen, m_w, m_h);
        m_parts->erasers.attach(m_screen, m_w, m_h);
        m_engine->step(1);
    }

    SpaWashes& washes() { return m_parts->washes; }
    SpaErasers& erasers() { return m_parts->erasers; }
    mk::Layer* faceLayer() { return m_parts->pictures.faceLayer(); }

    // A point of the design screen in this window.
    Vec2 at(float x, float y) const { return {x * m_w / 768, y * m_h / 1024}; }
    // Rubs along the design row y from x0 to x1, a point every 10 units.
    template <class Rub> void rubRow(float x0, float x1, float y, Rub rub) {
        for (float x = x0; x <= x1; x += 10)
            rub(at(x, y));
        m_engine->step(1);
    }
    // The soap (even) or a shower (odd) set up and rubbed along the row y.
    void wash(int i, float y) {
        const bool shower = i % 2 == 1;
        ASSERT_TRUE(washes().setUp(faceLayer(), shower ? spa::kCleanFacePicture : spa::kFoamPicture,
                                   shower));
        rubRow(300, 470, y, [this](Vec2 p) { washes().rub(p); });
    }
    std::size_t target() const { return static_cast<std::size_t>(m_w * m_h) * 4; }

    struct Parts {
        SpaPictures pictures;
        SpaWashes washes;
        SpaErasers erasers;
    };
    std::unique_ptr<mk::test::HeadlessEngine> m_engine;
    std::unique_ptr<Parts> m_parts; // gone before the engine
    mk::Layer* m_screen = nullptr;
    float m_w = 0;
    float m_h = 0;
};

// Soap and shower in turn, ten times: the page holds the newest wash and one
// folded picture of the earlier ones, never more; leaving the page lets both
// go.
TEST_P(SpaWashesTest, TenWashesHoldAtMostTwoTargetsAndLeavingThePageHoldsNone) {
    auto& cache = mk::TextureCache::instance();
    for (const char* picture :
         {spa::kFoamPicture, spa::kCleanFacePicture, "bar.png", "big_bar.png"})
        ASSERT_NE(cache.addImage(picture), nullptr) << picture;
    m_engine->step(1);
    const std::size_t entry = mk::Texture2D::liveBytes();
    std::size_t peak = 0;
    for (int i = 0; i < 10; ++i) {
        wash(i, 420 + 4.0f * static_cast<float>(i));
        peak = std::max(peak, mk::Texture2D::liveBytes());
    }
    EXPECT_LE(peak, entry + 2 * target());
    EXPECT_NE(washes().earlier(), nullptr);
    washes().clear();
    m_engine->step(1);
    EXPECT_EQ(mk::Texture2D::liveBytes(), entry);
    EXPECT_EQ(washes().compositor(), nullptr);
    EXPECT_EQ(washes().earlier(), nullptr);

    // Kept instead of folded, each wash holds a target of its own.
    SpaWashes::setFoldsEarlierWashes(false);
    for (int i = 0; i < 4; ++i)
        wash(i, 420);
    EXPECT_GE(mk::Texture2D::liveBytes(), entry + 4 * target());
    washes().clear();
    m_engine->step(1);
    EXPECT_EQ(mk::Texture2D::liveBytes(), entry);
}

// Folding the earlier washes into one picture changes nothing on the screen:
// three rounds of soap and shower, folded or kept as six compositors.
TEST_P(SpaWashesTest, FoldedEarlierWashesLookTheSameAsKeptOnes) {
    std::vector<mk::test::Capture> shots;
    for (bool fold : {false, true}) {
        SpaWashes::setFoldsEarlierWashes(fold);
        open();
        if (HasFatalFailure()) return;
        for (int round = 0; round < 3; ++round) {
            wash(0, 430 + 40.0f * static_cast<float>(round));
            ASSERT_TRUE(washes().setUp(faceLayer(), spa::kCleanFacePicture, true));
            const float x = 250 + 60.0f * static_cast<float>(round);
            rubRow(x, x + 10, 500, [this](Vec2 p) { washes().rub(p); });
        }
        EXPECT_EQ(washes().earlier() != nullptr, fold);
        int compositors = 0;
        for (mk::Node* child : m_screen->getChildren())
            compositors += dynamic_cast<CCMask*>(child) != nullptr;
        EXPECT_EQ(compositors, fold ? 1 : 6);
        shots.push_back(m_engine->capture());
    }
    ASSERT_EQ(shots[0].rgba.size(), shots[1].rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shots[0].rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (shots[0].rgba[i + c] != shots[1].rgba[i + c]) {
                ++differing;
                break;
            }
    EXPECT_EQ(differing, 0u);
}

// Each wash and eraser draws only the part of the window it can change;
// drawn whole, the screen is the same to the pixel.
TEST_P(SpaWashesTest, WashesAndErasersDrawOnlyWhatTheyChange) {
    ASSERT_TRUE(erasers().make(SpaErasers::Blackheads, spa::kBlackheadsPicture));
    m_parts->pictures.dropBlackheads();
    rubRow(340, 430, 452, [this](Vec2 p) { erasers().rub(SpaErasers::Blackheads, p); });
    ASSERT_TRUE(erasers().make(SpaErasers::Pimples, spa::kPimplesPicture));
    m_parts->pictures.dropPimples();
    rubRow(200, 300, 400, [this](Vec2 p) { erasers().rub(SpaErasers::Pimples, p); });
    ASSERT_TRUE(washes().setUp(faceLayer(), spa::kFacialPicture, false));
    rubRow(150, 300, 300, [this](Vec2 p) { washes().rub(p); });

    mk::Sprite* shown[] = {washes().compositor()->getMaskedObject(),
                           erasers().compositor(SpaErasers::Pimples)->getMaskedObject(),
                           erasers().compositor(SpaErasers::Blackheads)->getMaskedObject()};
    const mk::test::Capture part = m_engine->capture();
    for (mk::Sprite* display : shown) {
        const mk::Size size = display->getContentSize();
        EXPECT_LT(size.width * size.height, 0.5f * m_w * m_h);
        display->setTextureRect(mk::Rect(0, 0, m_w, m_h));
        display->setPosition(0.5f * m_w, 0.5f * m_h);
    }
    m_engine->step(1);
    const mk::test::Capture whole = m_engine->capture();
    EXPECT_TRUE(part.rgba == whole.rgba);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpaWashesTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("768x1024")
                                                    : std::string("1536x2048");
                         });

} // namespace
