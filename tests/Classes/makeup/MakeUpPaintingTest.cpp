#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "masks/CCMask.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"
#include "tests/support/PixelAssertions.h"

namespace {

using namespace makeup_test;
using Cosmetic = makeup::Cosmetic;

constexpr const char* kLips = "make up/make_up_images/lips/mp_0_lips-";
constexpr const char* kBlush = "make up/make_up_images/face shades/mp_o_face_shades_1_";

class MakeUpPaintingTest : public MakeUpFixture {
protected:
    // The lips' row through their middle, in window coordinates.
    Box lips() { return colourBox(std::string(kLips) + "2.png", 384, 409.6f); }
    // Rubs lipstick cell `cell` along the lips' middle row from x0 to x1.
    void rubLips(int cell, float x0, float x1) {
        const float y = fingerForLipstickBrush(lips().midY());
        rub(cell, {x0, y}, {x1, y});
    }
};

TEST_F(MakeUpPaintingTest, LipstickShowsOnlyAlongTheStrokeAndASecondKeepsTheFirst) {
    open();
    const Box box = lips();
    ASSERT_LT(box.minX, box.maxX);
    const float y = box.midY();
    const float leftX = box.minX + 0.25f * (box.maxX - box.minX);
    const float rightX = box.minX + 0.8f * (box.maxX - box.minX);
    const mk::test::Capture before = capture();

    goToPage(4);
    rubLips(9, box.minX - 10, box.midX() - 30);
    const mk::test::Capture first = capture();
    // Coloured under the stroke, untouched beyond its end and off the lips.
    EXPECT_GT(difference(first.at(leftX, y), before.at(leftX, y)), 25);
    EXPECT_LE(difference(first.at(rightX, y), before.at(rightX, y)), 1);
    EXPECT_LE(difference(first.at(384, 700), before.at(384, 700)), 1);
    EXPECT_EQ(screen()->getActiveCosmetic(), Cosmetic::lipstick);

    // A glitter lipstick on the other half: the first colour stays.
    goToPage(5);
    rubLips(17, box.midX() + 30, box.maxX + 10);
    const mk::test::Capture second = capture();
    EXPECT_LE(difference(second.at(leftX, y), first.at(leftX, y)), 1);
    EXPECT_GT(difference(second.at(rightX, y), first.at(rightX, y)), 25);
    EXPECT_EQ(screen()->getBaseStack().resultCount(), 1u);
}

TEST_F(MakeUpPaintingTest, BlushPaintsOnlyWhereRubbedAndOnlyOnItsPage) {
    open();
    const Box cheeks = colourBox(std::string(kBlush) + "1.png", 384, 409.6f, 60);
    const float y = cheeks.midY();
    const float left = cheeks.minX + 40, right = cheeks.maxX - 40;
    const mk::test::Capture before = capture();
    goToPage(3);
    rub(5, {left - 30, y}, {left + 30, y});
    const mk::test::Capture after = capture();
    EXPECT_GT(difference(after.at(left, y), before.at(left, y)), 15);
    EXPECT_LE(difference(after.at(right, y), before.at(right, y)), 1);

    // The blush tool is back on its shelf and hidden; the cell shows its blush.
    EXPECT_FALSE(screen()->getBlushTool(1)->isVisible());
    EXPECT_TRUE(screen()->isMainTouchOn());
}

TEST_F(MakeUpPaintingTest, AnEyelinerRubbedALittleShowsWholeAfterTheArrow) {
    open();
    goToPage(6);
    // Taking the brush opens the eyeliners; the third is chosen.
    const mk::Vec2 brush = cellPoint(26);
    down(brush.x, brush.y);
    up(brush.x, brush.y);
    m_game->advance(0.5);
    EXPECT_EQ(screen()->getVerticalCategory(), makeup::Category::eyeliner);
    chooseVariant(2);
    rub(26, {400, 440}, {420, 440}, 3);
    screen()->leftButtonCick(nullptr);
    m_game->advance(1);

    const std::string file = "make up/make_up_images/eyeliner/mp_o_eye_liner_3.png";
    EXPECT_EQ(screen()->getEyeLiner()->getTexture(), mk::TextureCache::instance().addImage(file));
    EXPECT_FALSE(screen()->getVerticalShelf()->isVisible());
    EXPECT_EQ(screen()->baseStackLayer(), 3);
    // Both eyes wear it whole, as a fresh screen given that picture shows it.
    const mk::test::Capture shown = capture();
    open();
    goToPage(6);
    screen()->chngeImageOfSprite(screen()->getEyeLiner(),
                                 "make up/make_up_images/eyeliner/mp_o_eye_liner_", 3);
    m_game->step(1);
    const mk::test::Capture expected = capture();
    int differing = 0, total = 0;
    for (int y = 440; y < 560; ++y)
        for (int x = 200; x < 570; ++x, ++total)
            if (difference(shown.at(x, y), expected.at(x, y)) > 2) ++differing;
    EXPECT_LT(differing, total / 50);
}

TEST_F(MakeUpPaintingTest, HairAndEyeColourSwapAtOnce) {
    open();
    const mk::Vec2 hair = cellPoint(1);
    down(hair.x, hair.y);
    up(hair.x, hair.y);
    m_game->step(1);
    ASSERT_EQ(screen()->getVerticalCategory(), makeup::Category::hair);
    EXPECT_EQ(screen()->getVerticalShelf()->numberOfCells(), 16u);
    EXPECT_FLOAT_EQ(screen()->getVerticalShelf()->getContentOffset().y, -2370);
    m_game->clearRecords();
    chooseVariant(1);
    auto& cache = mk::TextureCache::instance();
    EXPECT_EQ(screen()->getHair()->getTexture(),
              cache.addImage("make up/make_up_images/hair/mp_o_hair_2.png"));
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/sideClickSound.mp3"});

    const mk::Vec2 lenses = cellPoint(2);
    down(lenses.x, lenses.y);
    up(lenses.x, lenses.y);
    m_game->step(1);
    ASSERT_EQ(screen()->getVerticalCategory(), makeup::Category::eyeColour);
    chooseVariant(2);
    EXPECT_EQ(screen()->getEye()->getTexture(),
              cache.addImage("make up/make_up_images/eyes/mp_o_eye_3.png"));
    EXPECT_EQ(screen()->getBaseStack().resultCount(), 0u);
}

// Where the face and its results are after each choice of the usual flow.
TEST_F(MakeUpPaintingTest, TheFaceTravelsToTheLayerOfEachCosmetic) {
    open();
    makeUp* s = screen();
    struct Step {
        const char* what;
        std::function<void()> act;
        int layer;
    };
    const std::vector<Step> steps = {
        {"creation", [] {}, 1},
        {"eye shade", [s] { s->changeMaskingIamgeForEyeShade(2); }, 1},
        {"blush", [s] { s->changeMaskingIamgeForBlushon(6); }, 2},
        {"lipstick", [s] { s->changeMaskingIamgeForLipStick(12); }, 3},
        {"eyeliner", [s] { s->changeMaskingIamgeForEyeLiner(4); }, 4},
        {"eyeliner finished", [s] { s->finishEyeLiner(); }, 3},
        {"mascara", [s] { s->changeMaskingIamgeForMaskara(30); }, 5},
        {"mascara finished", [s] { s->finishMaskara(); }, 3},
        {"eye shade again", [s] { s->changeMaskingIamgeForEyeShade(5); }, 1},
    };
    for (const Step& step : steps) {
        step.act();
        m_game->step(1);
        EXPECT_EQ(s->baseStackLayer(), step.layer) << step.what;
    }
    EXPECT_EQ(
        s->getMaskara()->getTexture(),
        mk::TextureCache::instance().addImage("make up/make_up_images/maskara/mp_o_maskara_4.png"));
    // Eye shade, blush and lipstick were finished into the face.
    EXPECT_EQ(s->getBaseStack().resultCount(), 3u);
}

TEST_F(MakeUpPaintingTest, AFinishedEyelinerNoLongerPaints) {
    open();
    goToPage(6);
    screen()->changeMaskingIamgeForEyeLiner(2);
    screen()->rightButtonCick(nullptr); // finishes it
    m_game->advance(0.7);
    screen()->leftButtonCick(nullptr);
    m_game->advance(0.7);
    ASSERT_EQ(screen()->getActiveCosmetic(), Cosmetic::eyeliner);
    EXPECT_EQ(screen()->maskOf(Cosmetic::eyeliner), nullptr);
    const mk::test::Capture before = capture();
    // The brush is taken (the shelf opens) but rubs nothing.
    rub(26, {300, 450}, {500, 450});
    const mk::test::Capture after = capture();
    for (int x = 160; x < 360; x += 10)
        EXPECT_LE(difference(after.at(x, 500), before.at(x, 500)), 1);
}

TEST_F(MakeUpPaintingTest, AChoiceRepeatsOnlyWhileItsCosmeticIsOnTheBrush) {
    open();
    makeUp* s = screen();
    s->changeMaskingIamgeForBlushon(5);
    s->changeMaskingIamgeForLipStick(9);
    s->changeMaskingIamgeForBlushon(5); // blush again, after a lipstick
    EXPECT_EQ(s->getActiveCosmetic(), Cosmetic::blush);
    EXPECT_NE(s->maskOf(Cosmetic::blush), nullptr);
    EXPECT_EQ(s->baseStackLayer(), 2);
    // The very same blush straight away is a repeat: the mask stays.
    CCMask* mask = s->maskOf(Cosmetic::blush);
    s->changeMaskingIamgeForBlushon(5);
    EXPECT_EQ(s->maskOf(Cosmetic::blush), mask);

    // And it paints: the cheek changes under the brush.
    goToPage(3);
    const Box cheeks = colourBox(std::string(kBlush) + "1.png", 384, 409.6f, 60);
    const mk::test::Capture before = capture();
    rub(5, {cheeks.minX + 10, cheeks.midY()}, {cheeks.minX + 70, cheeks.midY()});
    EXPECT_GT(difference(capture().at(cheeks.minX + 40, cheeks.midY()),
                         before.at(cheeks.minX + 40, cheeks.midY())),
              15);
}

TEST_F(MakeUpPaintingTest, AnEyelinerShelfLeftOpenAcrossPagesKeepsTheFaceWhole) {
    open();
    const mk::test::Capture start = capture();
    goToPage(6);
    const mk::Vec2 brush = cellPoint(26);
    down(brush.x, brush.y);
    up(brush.x, brush.y);
    m_game->advance(0.7);
    // Left without an eyeliner: the shelf stays open on page 5.
    goToPage(5);
    ASSERT_TRUE(screen()->getVerticalShelf()->isVisible());
    chooseVariant(1);
    goToPage(4);
    screen()->changeMaskingIamgeForLipStick(10);
    EXPECT_EQ(screen()->baseStackLayer(), 3);
    goToPage(3);
    screen()->changeMaskingIamgeForBlushon(7);
    EXPECT_EQ(screen()->baseStackLayer(), 2);
    m_game->step(1);
    // The skin between the eyes and at the chin is as it was, not black.
    const mk::test::Capture now = capture();
    for (mk::Vec2 p : {mk::Vec2(384, 440), mk::Vec2(384, 300), mk::Vec2(300, 380)})
        EXPECT_LE(difference(now.at(p.x, p.y), start.at(p.x, p.y)), 1) << p.x << "," << p.y;
}

TEST_F(MakeUpPaintingTest, ArrowsWaitWhileABoxBouncesItsBrush) {
    open();
    goToPage(6);
    const mk::Vec2 box = cellPoint(25);
    down(box.x, box.y);
    up(box.x, box.y);
    EXPECT_FALSE(screen()->isMainTouchOn());
    screen()->rightButtonCick(nullptr);
    EXPECT_EQ(screen()->getShelfPage(), 6);
    m_game->advance(0.8);
    EXPECT_TRUE(screen()->isMainTouchOn());
    screen()->rightButtonCick(nullptr);
    EXPECT_EQ(screen()->getShelfPage(), 7);
}

TEST_F(MakeUpPaintingTest, ATakenCellScrolledAwayStillGivesTheTouchBack) {
    open();
    goToPage(2);
    const mk::Vec2 brush = cellPoint(4);
    down(brush.x, brush.y);
    m_game->step(1);
    move(300, 500);
    m_game->step(1);
    // A second finger pages on while the brush is held: its cell leaves the view.
    screen()->rightButtonCick(nullptr);
    m_game->advance(0.7);
    screen()->rightButtonCick(nullptr);
    m_game->advance(0.7);
    EXPECT_EQ(screen()->getHorizontalShelf()->cellAtIndex(4), nullptr);
    up(300, 500);
    m_game->advance(1.0);
    EXPECT_TRUE(screen()->isMainTouchOn());
    // A lipstick can be taken on the new page.
    const mk::Vec2 lipstick = cellPoint(11);
    down(lipstick.x, lipstick.y);
    EXPECT_TRUE(screen()->isToolHeld());
    up(lipstick.x, lipstick.y);
}

TEST_F(MakeUpPaintingTest, OneFingerDrivesOneToolAndACancelledTouchSendsItHome) {
    open();
    goToPage(4);
    const mk::test::Capture before = capture();
    const mk::Vec2 lipstick = cellPoint(9);
    auto& touches = mk::TouchDispatcher::instance();
    const float h = height();
    touches.touchBegan(1, lipstick.x, h - lipstick.y);
    m_game->step(1);
    ASSERT_TRUE(screen()->isToolHeld());
    // A second finger on another lipstick and across the lips takes nothing
    // and paints nothing.
    const mk::Vec2 other = cellPoint(11);
    const float lipsY = fingerForLipstickBrush(lips().midY());
    touches.touchBegan(2, other.x, h - other.y);
    for (int i = 0; i < 10; ++i) {
        m_game->step(1);
        touches.touchMoved(2, 300 + 15.0f * static_cast<float>(i), h - lipsY);
    }
    touches.touchEnded(2, 450, h - lipsY);
    m_game->step(1);
    EXPECT_FALSE(screen()->getLipstickTool(3)->isVisible());
    const mk::test::Capture after = capture();
    const Box box = lips();
    for (float x = box.minX + 10; x < box.maxX; x += 15)
        EXPECT_LE(difference(after.at(x, box.midY()), before.at(x, box.midY())), 1);

    // The first finger is cancelled: the lipstick glides home and hides.
    touches.touchCancelled(1, lipstick.x, h - lipstick.y);
    m_game->advance(1);
    EXPECT_FALSE(screen()->isToolHeld());
    EXPECT_FALSE(screen()->getLipstickTool(1)->isVisible());
    EXPECT_TRUE(screen()->isMainTouchOn());
}

TEST_F(MakeUpPaintingTest, StepsNeverDropToZeroAndFarPointsStayInTheWindow) {
    open(32, 48);
    // gw(20) is under one point here; every point is still a step.
    EXPECT_EQ(screen()->loopIteration({10, 0}, 0, 0), 11);
    EXPECT_EQ(screen()->loopIteration({0, 0}, 0, 0), 1);

    open();
    goToPage(4);
    const mk::Vec2 lipstick = cellPoint(9);
    down(lipstick.x, lipstick.y);
    m_game->step(1);
    move(1e7f, -1e7f); // far off the window: painted at its corner
    m_game->step(1);
    const mk::Vec2 at = screen()->getLipstickTool(1)->getPosition();
    EXPECT_LE(at.x, 768);
    EXPECT_GE(at.y, -200);
    up(1e7f, -1e7f);
}

} // namespace
