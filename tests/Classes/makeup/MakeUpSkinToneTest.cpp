// Her skin tone: chosen on the make-up screen, drawn on every screen that
// shows her skin, and under what she already wears.
#include "closet/dressUp.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/services/SettingsStore.h"
#include "shell/SkinTone.h"
#include "shell/Utils.h"
#include "spa/HelloWorld.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using makeup_test::difference;
using makeup_test::MakeUpFixture;

constexpr const char* kMakeUpFace = "make up/make_up_images/face skins/mp_face_1.png";
constexpr const char* kSpaFace = "spa/spa_face_dirty.png";
constexpr const char* kClosetFigure = "CLoset/Object/Figure/cl_figure.png";

// The pixel of a picture drawn unscaled, centred at (cx, cy), at window point
// (x, y); transparent black outside it.
mk::Color4B pictureAt(const std::string& file, float cx, float cy, int x, int y) {
    mk::Image image;
    if (!image.initWithFile(mk::files::fullPathForFilename(file))) return {};
    const int col = x - static_cast<int>(cx - 0.5f * static_cast<float>(image.width()));
    const int row = static_cast<int>(cy + 0.5f * static_cast<float>(image.height())) - 1 - y;
    if (col < 0 || row < 0 || col >= image.width() || row >= image.height()) return {};
    const std::uint8_t* p =
        &image.pixels()[(static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width()) +
                         static_cast<std::size_t>(col)) *
                        4];
    return {p[0], p[1], p[2], p[3]};
}

// Skin on each screen at 768 x 1024, away from hair, grime, clothes and towel:
// the neck under the spa's and the make-up screen's face, the closet figure's
// upper arm.
struct SkinPoint {
    const char* screen;
    const char* picture; // tone 1's name
    int x, y;
};
constexpr SkinPoint kSpaNeck{"spa", kSpaFace, 384, 250};
constexpr SkinPoint kMakeUpNeck{"make-up", kMakeUpFace, 384, 250};
constexpr SkinPoint kClosetArm{"closet", kClosetFigure, 287, 624};

class SkinTone : public MakeUpFixture {
protected:
    // The screen shows the picture of `tone` at the point: her skin in that tone.
    void expectSkin(const SkinPoint& at, int tone) {
        SCOPED_TRACE(std::string(at.screen) + ", tone " + std::to_string(tone));
        const mk::Color4B want =
            pictureAt(skin::picture(at.picture, tone), 384, 409.6f, at.x, at.y);
        const mk::Color4B light = pictureAt(at.picture, 384, 409.6f, at.x, at.y);
        const mk::Color4B deep = pictureAt(skin::picture(at.picture, 4), 384, 409.6f, at.x, at.y);
        ASSERT_EQ(want.a, 255) << "the point is on her";
        ASSERT_GT(difference(light, deep), 60) << "the point is skin: the tones differ there";
        EXPECT_TRUE(mk::test::colourNearRGB(capture().at(at.x, at.y), want, 6));
    }
    void openSpa() {
        mk::Director::getInstance()->replaceScene(HelloWorld::scene());
        m_game->step(1);
        m_game->advance(6);
    }
    void openCloset() {
        mk::Director::getInstance()->replaceScene(dressUp::scene());
        m_game->step(1);
        m_game->advance(4);
    }
    // The player takes the skin-tone tool and taps tone n.
    void chooseTone(int n) {
        goToPage(1);
        const mk::Vec2 at = cellPoint(makeup::kSkinToneCell);
        m_game->tap(at.x, height() - at.y);
        ASSERT_EQ(screen()->getVerticalCategory(), makeup::Category::skinTone);
        chooseVariant(static_cast<unsigned>(n - 1));
    }
};

TEST_F(SkinTone, EachToneIsHerSkinOnEveryScreen) {
    for (int tone = 1; tone <= skin::kToneCount; ++tone) {
        open();
        m_game->settings().setIntegerForKey("face_skin", tone);
        mk::Director::getInstance()->replaceScene(makeUp::scene());
        m_game->step(1);
        m_game->advance(4.2);
        m_game->step(2);
        expectSkin(kMakeUpNeck, tone);
        openSpa();
        expectSkin(kSpaNeck, tone);
        openCloset();
        expectSkin(kClosetArm, tone);
    }
}

TEST_F(SkinTone, AToneChosenOnTheMakeUpScreenIsHerSkinOnTheScreensAfterIt) {
    open();
    chooseTone(3);
    const auto audio = m_game->audioCalls();
    EXPECT_TRUE(std::any_of(audio.begin(), audio.end(), [](const std::string& call) {
        return call.find("sideClickSound.mp3") != std::string::npos;
    })) << "the shelf's choice sound";
    m_game->step(1);
    expectSkin(kMakeUpNeck, 3);
    EXPECT_EQ(m_game->settings().getIntegerForKey("face_skin"), 3);
    openSpa();
    expectSkin(kSpaNeck, 3);
    openCloset();
    expectSkin(kClosetArm, 3);
    // A new run starts from the lightest again.
    m_game->relaunch();
    EXPECT_EQ(m_game->settings().getIntegerForKey("face_skin"), 1);
}

TEST_F(SkinTone, BlushOnTheDeepestToneIsItsOwnPictureAndWhatWasRubbedKeepsToTheSkin) {
    open();
    // A blush rubbed on the lightest skin first: its stroke runs past the cheek.
    goToPage(3);
    const mk::Vec2 cheek(270, 420);
    rub(makeup::kFirstBlushCell, {cheek.x - 70, cheek.y + 50}, {cheek.x + 70, cheek.y - 50});
    // Over the skin beside the cheek the stroke shows only skin; the deep tone
    // takes its place there as well.
    const mk::Vec2 beside(cheek.x + 60, cheek.y - 43);
    chooseTone(4);
    m_game->step(1);
    const mk::Color4B deepSkin = pictureAt(skin::picture(kMakeUpFace, 4), 384, 409.6f,
                                           static_cast<int>(beside.x), static_cast<int>(beside.y));
    EXPECT_TRUE(mk::test::colourNearRGB(
        capture().at(static_cast<int>(beside.x), static_cast<int>(beside.y)), deepSkin, 12))
        << "the stroke beside the cheek is the new skin";

    // Blush 2 rubbed on tone 4: the colour on the cheek is tone 4's picture,
    // laid as the mask lays it (drawn twice over the face), not tone 1's.
    goToPage(3);
    const mk::Vec2 other(498, 420); // the other cheek
    rub(makeup::kFirstBlushCell + 1, {other.x - 60, other.y + 40}, {other.x + 60, other.y - 40});
    m_game->step(1);
    const auto x = static_cast<int>(other.x), y = static_cast<int>(other.y);
    const mk::Color4B face = pictureAt(skin::picture(kMakeUpFace, 4), 384, 409.6f, x, y);
    auto laid = [&](int tone) {
        char name[128];
        std::snprintf(name, sizeof name,
                      "make up/make_up_images/face shades/mp_o_face_shades_%d_2.png", tone);
        const mk::Color4B c = pictureAt(name, 384, 409.6f, x, y);
        const float keep = (1 - c.a / 255.0f) * (1 - c.a / 255.0f);
        auto mix = [&](int f, int b) {
            return static_cast<std::uint8_t>(f * keep + b * (1 - keep) + 0.5f);
        };
        return mk::Color4B{mix(face.r, c.r), mix(face.g, c.g), mix(face.b, c.b), 255};
    };
    const mk::Color4B shown = capture().at(x, y);
    ASSERT_GT(difference(laid(4), laid(1)), 10) << "the two tones' blushes differ there";
    EXPECT_TRUE(mk::test::colourNearRGB(shown, laid(4), 8));
    EXPECT_GT(difference(shown, laid(1)), difference(shown, laid(4)));
}

TEST_F(SkinTone, ADamagedOrStrangeStoredToneIsLoggedAndReadsAsTheLightest) {
    struct Case {
        const char* what;
        bool asText;
        int value;
    };
    const Case cases[] = {
        {"text", true, 0}, {"zero", false, 0}, {"five", false, 5}, {"negative", false, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        if (c.asText)
            m_game->settings().setStringForKey("face_skin", "dark");
        else
            m_game->settings().setIntegerForKey("face_skin", c.value);
        mk::test::LogCapture log;
        EXPECT_EQ(skin::storedTone(), 1);
        EXPECT_TRUE(log.contains("face_skin")) << "a line says what was wrong";
        mk::Director::getInstance()->replaceScene(makeUp::scene());
        m_game->step(1);
        m_game->advance(4.2);
        m_game->step(2);
        expectSkin(kMakeUpNeck, 1);
    }
}

TEST_F(SkinTone, TheToolShowsBesideTheHairBrushAndOnlyItsPictureOpensTheTones) {
    for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{640, 1136}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        open(w, h);
        const mk::Vec2 o = screen()->hitOrigin(makeup::kSkinToneCell);
        const float width = screen()->hitSizes()[0]->getValue();
        // The tool's picture sits in its cell, seen where the touch takes it.
        if (w == 768) {
            EXPECT_LT(mk::test::pictureMismatch(
                          capture(), "make up/hori_table_images/skin eyes hair/mp_skin_shader.png",
                          {o.x + Utils::getWidth(10), o.y + 10 + Utils::getHeight(15)}, {0, 0}),
                      12.0);
        }
        // Just right of the tool is the hair brush's head.
        const mk::Vec2 brush(o.x + width + Utils::getWidth(20), o.y + Utils::getHeight(70));
        m_game->tap(brush.x, height() - brush.y);
        EXPECT_EQ(screen()->getVerticalCategory(), makeup::Category::hair);
        const mk::Vec2 tool = cellPoint(makeup::kSkinToneCell);
        m_game->tap(tool.x, height() - tool.y);
        EXPECT_EQ(screen()->getVerticalCategory(), makeup::Category::skinTone);
    }
}

TEST(SkinTonePictures, EveryPictureThatShowsSkinHasItsTones) {
    for (const char* name : {kMakeUpFace, kSpaFace, "spa/spa_face_lips.png", kClosetFigure,
                             "CLoset/Object/Figure/cl_o_face_2.png"})
        for (int tone = 2; tone <= skin::kToneCount; ++tone)
            EXPECT_NE(skin::picture(name, tone), name) << name << " in tone " << tone;
    // Tone 1, a picture without skin and a tone out of range keep the name.
    EXPECT_EQ(skin::picture(kSpaFace, 1), kSpaFace);
    EXPECT_EQ(skin::picture("spa/spa_shelf.png", 3), "spa/spa_shelf.png");
    EXPECT_EQ(skin::picture(kSpaFace, 9), kSpaFace);
}

} // namespace
