// The make-up screen's cosmetics on a bare layer, without the game around
// them: choices and strokes of the brush go straight in, one frame apart, as
// the screen's hand would give them.

#include "makeup/MakeUpCosmetics.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "makeup/MakeUpFace.h"
#include "masks/CCMask.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Cosmetic = makeup::Cosmetic;
using makeup_test::differingPixels;

// Window-sized textures that are not cached pictures: render targets.
std::size_t targetBytes() {
    return mk::Texture2D::liveBytes() - mk::TextureCache::instance().cachedBytes();
}

struct WindowSize {
    int w, h;
    std::size_t bytes() const {
        return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
};

void PrintTo(WindowSize size, std::ostream* out) {
    *out << size.w << "x" << size.h;
}

// The girl on a layer of her own with the screen's five drawing layers, in a
// window of w x h. Strokes are given in points of the 768 x 1024 design screen.
class Face {
public:
    Face(bool bake, WindowSize size)
        : m_engine(size.w, size.h), m_scale(static_cast<float>(size.w) / 768) {
        if (!m_engine.ok()) return;
        const auto w = static_cast<float>(size.w), h = static_cast<float>(size.h);
        mk::Scene* scene = m_engine.runEmptyScene();
        m_screen = mk::Layer::create();
        scene->addChild(m_screen);
        MakeUpCosmetics::setBakingResults(bake);
        m_cosmetics.build(m_screen, w, h);
        m_face.buildBase(w, h);
        m_cosmetics.startStack(m_face.background(), m_face.face());
        m_face.buildFeatures(m_screen, w, h);
        MakeUpCosmetics::setBakingResults(true);
        m_engine.step(1);
    }
    ~Face() { MakeUpCosmetics::setStampsInOnePass(true); }

    bool ok() const { return m_engine.ok(); }
    MakeUpCosmetics& cosmetics() { return m_cosmetics; }
    mk::test::Capture capture() { return m_engine.capture(); }
    void step() { m_engine.step(1); }

    // A choice as the shelves make it: a repeat changes nothing.
    void choose(Cosmetic cosmetic, int value) {
        if (!m_cosmetics.choose(cosmetic, value)) return;
        const std::string file = m_cosmetics.colourFile(cosmetic, value);
        switch (cosmetic) {
        case Cosmetic::eyeShade:
            m_cosmetics.startEyeShade(file);
            break;
        case Cosmetic::blush:
            m_cosmetics.startBlush(file);
            break;
        case Cosmetic::lipstick:
            m_cosmetics.startLipStick(file);
            break;
        case Cosmetic::eyeliner:
            m_cosmetics.startEyeLiner(file, m_face.eyeLiner());
            break;
        case Cosmetic::mascara:
            m_cosmetics.startMaskara(file, m_face.eyeLiner(), m_face.maskara());
            break;
        case Cosmetic::none:
            break;
        }
        step();
    }
    void finishEyeLiner() {
        m_cosmetics.finishEyeLiner(m_face.eyeLiner());
        step();
    }
    void finishMaskara() {
        m_cosmetics.finishMaskara(m_face.eyeLiner(), m_face.maskara());
        step();
    }
    // The brush from `from` to `to` in `events` finger events a frame apart,
    // each rubbing points about gw(20) apart, as a finger's moves do.
    void stroke(mk::Vec2 from, mk::Vec2 to, int events = 6) {
        from = from * m_scale;
        to = to * m_scale;
        mk::Vec2 last = from;
        for (int e = 1; e <= events; ++e) {
            const float t = static_cast<float>(e) / static_cast<float>(events);
            const mk::Vec2 at(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            const float far = std::max(std::fabs(at.x - last.x), std::fabs(at.y - last.y));
            const int n = static_cast<int>(far / (20 * m_scale)) + 1;
            std::vector<mk::Vec2> points;
            for (int i = 1; i <= n; ++i) {
                const float s = static_cast<float>(i) / static_cast<float>(n);
                points.emplace_back(last.x + (at.x - last.x) * s, last.y + (at.y - last.y) * s);
            }
            m_cosmetics.rub(points);
            step();
            last = at;
        }
    }

private:
    mk::test::HeadlessEngine m_engine;
    float m_scale;
    mk::Layer* m_screen = nullptr;
    MakeUpFace m_face;
    MakeUpCosmetics m_cosmetics;
};

// Many colour changes: the finished results are baked into one picture, and
// the face shows exactly what stacking every result as a picture of its own
// shows, while holding a bounded number of window-sized textures.
class MakeUpCosmeticsTest : public ::testing::TestWithParam<WindowSize> {};

TEST_P(MakeUpCosmeticsTest, BakedResultsLookExactlyLikeTheStackedOnesAndHoldBoundedMemory) {
    const WindowSize size = GetParam();
    const std::size_t kWindow = size.bytes();
    struct Session {
        mk::test::Capture end;
        std::size_t mid = 0, atEnd = 0, duringPreviews = 0, pending = 0;
    };
    auto play = [size](bool bake) {
        Session s;
        auto face = std::make_unique<Face>(bake, size);
        EXPECT_TRUE(face->ok());
        if (!face->ok()) return s;
        face->choose(Cosmetic::blush, 6);
        face->stroke({230, 380}, {330, 400});
        face->choose(Cosmetic::eyeShade, 3);
        for (int round = 0; round < 5; ++round) {
            const int cell = 9 + (round % 2 == 0 ? round : 7 - round);
            face->choose(Cosmetic::lipstick, cell);
            const float x0 = 330 + static_cast<float>(round) * 12.0f;
            face->stroke({x0, 410}, {x0 + 40, 410});
            if (round == 2) s.mid = targetBytes();
            face->choose(Cosmetic::blush, 5 + round % 4);
            face->choose(Cosmetic::eyeShade, 1 + round % 6);
        }
        face->choose(Cosmetic::eyeliner, 5);
        face->stroke({160, 490}, {220, 490}, 4);
        face->finishEyeLiner();
        // Three mascaras tried in turn: the first two stay as previews.
        face->choose(Cosmetic::mascara, 28);
        face->stroke({200, 465}, {300, 465}, 4);
        face->choose(Cosmetic::mascara, 30);
        face->stroke({260, 460}, {360, 465}, 4);
        face->choose(Cosmetic::mascara, 31);
        face->stroke({420, 465}, {520, 460}, 4);
        s.duringPreviews = targetBytes();
        face->finishMaskara();
        s.atEnd = targetBytes();
        s.pending = face->cosmetics().stack().pendingResults();
        s.end = face->capture();
        return s;
    };
    const Session stacked = play(false);
    const Session baked = play(true);
    ASSERT_EQ(stacked.end.rgba.size(), baked.end.rgba.size());
    EXPECT_EQ(differingPixels(stacked.end, baked.end), 0u);

    // Stacked, every colour change keeps a window; baked, the count stays put.
    EXPECT_GT(stacked.atEnd, stacked.mid + 4 * kWindow);
    EXPECT_LE(baked.atEnd, baked.mid + kWindow);
    // The baked face and at most the active mask and one waiting result.
    EXPECT_LE(baked.mid, 3 * kWindow);
    EXPECT_LE(baked.atEnd, 3 * kWindow);
    EXPECT_LE(baked.duringPreviews, 4 * kWindow);
    EXPECT_LE(baked.pending, 1u);
}

// A mascara preview interrupted by a blush, then two eyeliners tried in turn:
// the blush waits behind the eyeliner picture while the mascara's mask still
// shows what it rubbed. The face looks exactly as stacking every result does,
// on the way and once both previews are finished, and never holds more than
// four windows.
TEST_P(MakeUpCosmeticsTest, InterruptedPreviewsHoldFourWindowsAndLookLikeTheStackedOnes) {
    const WindowSize size = GetParam();
    const std::size_t kWindow = size.bytes();
    struct Session {
        mk::test::Capture bare, during, end;
        std::size_t most = 0;
    };
    auto play = [size](bool bake) {
        Session s;
        auto face = std::make_unique<Face>(bake, size);
        EXPECT_TRUE(face->ok());
        if (!face->ok()) return s;
        s.bare = face->capture();
        auto note = [&] { s.most = std::max(s.most, targetBytes()); };
        face->choose(Cosmetic::blush, 5);
        face->stroke({230, 380}, {330, 400});
        note();
        face->choose(Cosmetic::mascara, 28);
        face->stroke({200, 250}, {320, 255});
        note();
        face->choose(Cosmetic::blush, 7); // the mascara's preview is left open
        face->stroke({420, 380}, {520, 400});
        note();
        face->choose(Cosmetic::eyeliner, 2);
        face->stroke({280, 450}, {360, 445});
        note();
        face->choose(Cosmetic::eyeliner, 4);
        face->stroke({340, 455}, {420, 450});
        note();
        s.during = face->capture();
        face->finishEyeLiner();
        note();
        face->finishMaskara();
        note();
        s.end = face->capture();
        return s;
    };
    const Session stacked = play(false);
    const Session baked = play(true);
    EXPECT_EQ(differingPixels(stacked.during, baked.during), 0u);
    EXPECT_EQ(differingPixels(stacked.end, baked.end), 0u);
    // The strokes showed: the session does not compare two bare faces.
    EXPECT_GT(differingPixels(baked.bare, baked.during), 2000u);
    EXPECT_GT(differingPixels(baked.bare, baked.end), 2000u);
    EXPECT_GT(stacked.most, baked.most);
    EXPECT_LE(baked.most, 4 * kWindow);
}

// All brush points of one finger event go into the mask in one pass; the
// picture is the one a pass per point gives.
TEST_P(MakeUpCosmeticsTest, OnePassPerEventPaintsWhatAPassPerStampPaints) {
    auto play = [size = GetParam()](bool onePass) {
        auto face = std::make_unique<Face>(true, size);
        EXPECT_TRUE(face->ok());
        if (!face->ok()) return mk::test::Capture{};
        MakeUpCosmetics::setStampsInOnePass(onePass);
        face->choose(Cosmetic::blush, 7);
        // Fast moves: many points per event.
        face->stroke({200, 300}, {560, 420}, 4);
        return face->capture();
    };
    const mk::test::Capture perStamp = play(false);
    const mk::test::Capture perEvent = play(true);
    ASSERT_FALSE(perEvent.rgba.empty());
    EXPECT_EQ(perStamp.rgba, perEvent.rgba);
}

// The design screen and a tablet of twice its size.
INSTANTIATE_TEST_SUITE_P(Windows, MakeUpCosmeticsTest,
                         ::testing::Values(WindowSize{768, 1024}, WindowSize{1536, 2048}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

} // namespace
