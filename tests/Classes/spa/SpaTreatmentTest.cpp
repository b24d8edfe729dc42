#include "SpaTestSupport.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/MenuItemSprite.h"
#include "masks/CCMask.h"
#include "masks/CCMaskSpa.h"

#include <tuple>

namespace {

using namespace spatest;
using mk::Vec2;

// Children of the screen of one compositor type.
template <class T> int countChildren(mk::Node* node) {
    int n = 0;
    for (mk::Node* child : node->getChildren())
        if (dynamic_cast<T*>(child)) ++n;
    return n;
}

// Points of the row y from x0 to x1 where the picture is opaque.
std::vector<Vec2> opaquePoints(const Picture& picture, float x0, float x1, float y) {
    std::vector<Vec2> out;
    for (float x = x0; x <= x1; x += 3)
        if (picture.at(x, y, 768, 1024).a == 255 && picture.flatAt(x, y, 768, 1024))
            out.push_back({x, y});
    return out;
}

class SpaTreatmentTest : public SpaTest {
protected:
    // Back and forth along the row y between x0 and x1, a frame a point.
    void rubRow(float x0, float x1, float y, int finger = 1) {
        std::vector<Vec2> points;
        for (int pass = 0; pass < 2; ++pass)
            for (float x = x0; x <= x1; x += 10)
                points.push_back({pass ? x1 - (x - x0) : x, y});
        stroke(points, finger);
    }
    mk::test::Capture m_dirty;
};

TEST_F(SpaTreatmentTest, SoapLaysFoamOnlyWhereTheFingerPassedAndTheShowerRinsesIt) {
    open();
    Picture foam(spa::kFoamPicture), clean(spa::kCleanFacePicture);
    ASSERT_TRUE(foam.ok() && clean.ok());
    const mk::test::Capture before = m_game->engine().capture();

    // The soap from its cell up to the cheeks, then across them.
    take(1);
    stroke({{300, 420}});
    rubRow(300, 470, 420);
    letGo({470, 420});
    const mk::test::Capture soaped = m_game->engine().capture();
    int foamed = 0, shown = 0, samples = 0;
    for (float x = 310; x <= 460; x += 2, ++samples) {
        const mk::Color4B was = before.at(int(x), 420);
        shown += foam.shownAt(soaped.at(int(x), 420), x, 420, was, 768, 1024, 12);
        foamed += foam.at(x, 420, 768, 1024).a > 128;
    }
    // Rubbed with a soft brush, a few spots keep a trace of the face.
    EXPECT_GT(shown, samples * 9 / 10);
    EXPECT_GT(foamed, 10);
    // Away from the stroke the face is as it was: the forehead, the chin.
    for (const Vec2& p : {Vec2{450, 590}, Vec2{300, 590}, Vec2{384, 290}, Vec2{470, 300}})
        EXPECT_TRUE(mk::test::colourNearRGB(soaped.at(int(p.x), int(p.y)),
                                            before.at(int(p.x), int(p.y)), 2))
            << p.x << "," << p.y;

    // The soap taken again goes on with the same wash.
    CCMask* soap = m_spa->getWashCompositor();
    take(1);
    letGo(onCell(1));
    EXPECT_EQ(m_spa->getWashCompositor(), soap);
    EXPECT_EQ(countChildren<CCMask>(m_spa), 1);
    EXPECT_EQ(m_spa->getEarlierWashes(), nullptr);

    // The shower over the same row shows the clean face there; it sprays
    // while it is held.
    take(2);
    mk::TableViewCell* shower = m_spa->getCarriedCell();
    ASSERT_NE(shower, nullptr);
    EXPECT_NE(shower->getChildByTag(HelloWorld::kSprayTag), nullptr);
    stroke({{300, 420}});
    rubRow(300, 470, 420);
    letGo({470, 420});
    EXPECT_EQ(shower->getChildByTag(HelloWorld::kSprayTag), nullptr);
    const mk::test::Capture rinsed = m_game->engine().capture();
    int checked = 0;
    for (const Vec2& p : opaquePoints(clean, 320, 450, 420)) {
        if (Picture(spa::kPimplesPicture).at(p.x, p.y, 768, 1024).a ||
            Picture(spa::kBlackheadsPicture).at(p.x, p.y, 768, 1024).a)
            continue;
        EXPECT_TRUE(mk::test::colourNearRGB(rinsed.at(int(p.x), int(p.y)),
                                            clean.at(p.x, p.y, 768, 1024), 8))
            << "rinsed at " << p.x;
        ++checked;
    }
    EXPECT_GT(checked, 4);
    EXPECT_TRUE(mk::test::colourNearRGB(rinsed.at(450, 590), before.at(450, 590), 2));
}

TEST_F(SpaTreatmentTest, LeavingPageOneRemovesTheDirtyFaceEvenUnwashed) {
    open();
    Picture dirty("spa/spa_face_dirty.png"), clean(spa::kCleanFacePicture),
        pimples(spa::kPimplesPicture), blackheads(spa::kBlackheadsPicture);
    // Bare spots where the dirt shows: neither blemishes nor brows on them.
    std::vector<Vec2> spots;
    for (float y = 300; y <= 460; y += 7)
        for (float x = 240; x <= 530; x += 7) {
            const mk::Color4B d = dirty.at(x, y, 768, 1024), c = clean.at(x, y, 768, 1024);
            if (d.a == 255 && c.a == 255 && dirty.flatAt(x, y, 768, 1024) &&
                clean.flatAt(x, y, 768, 1024) && !pimples.at(x, y, 768, 1024).a &&
                !blackheads.at(x, y, 768, 1024).a &&
                std::abs(d.r - c.r) + std::abs(d.g - c.g) + std::abs(d.b - c.b) > 60)
                spots.push_back({x, y});
        }
    ASSERT_GT(spots.size(), 5u);
    for (const Vec2& p : spots)
        EXPECT_TRUE(mk::test::colourNearRGB(pixel(p.x, p.y), dirty.at(p.x, p.y, 768, 1024), 3));
    arrowRight();
    ASSERT_EQ(m_spa->getPage(), 2);
    for (const Vec2& p : spots)
        EXPECT_TRUE(mk::test::colourNearRGB(pixel(p.x, p.y), clean.at(p.x, p.y, 768, 1024), 3));
    // And it stays gone when page 1 is shown again.
    arrowLeft();
    ASSERT_EQ(m_spa->getPage(), 1);
    for (const Vec2& p : spots)
        EXPECT_TRUE(mk::test::colourNearRGB(pixel(p.x, p.y), clean.at(p.x, p.y, 768, 1024), 3));
}

TEST_F(SpaTreatmentTest, TheErasersClearWhatIsUnderTheirBrushAndAreMadeOnce) {
    open();
    toPage(4);
    Picture clean(spa::kCleanFacePicture);
    // A blackhead on the nose and a pimple on the left cheek.
    const Vec2 blackhead{384, 465}, pimple{250, 400}, otherPimple{520, 395};
    const mk::Color4B blackheadBefore = pixel(blackhead.x, blackhead.y);
    const mk::Color4B pimpleBefore = pixel(pimple.x, pimple.y);
    const mk::Color4B otherBefore = pixel(otherPimple.x, otherPimple.y);
    ASSERT_FALSE(mk::test::colourNearRGB(blackheadBefore, clean.at(384, 465, 768, 1024), 30));
    ASSERT_FALSE(mk::test::colourNearRGB(pimpleBefore, clean.at(250, 400, 768, 1024), 30));

    // The blackhead remover rubs where the finger is.
    take(14);
    stroke({{360, 465}});
    rubRow(360, 410, 465);
    letGo({410, 465});
    EXPECT_TRUE(mk::test::colourNearRGB(pixel(blackhead.x, blackhead.y),
                                        clean.at(384, 465, 768, 1024), 10));
    CCMaskSpa* blackheads = m_spa->getBlackheadCompositor();
    ASSERT_NE(blackheads, nullptr);

    // The pimple catcher's brush sits below and left of the finger.
    const float W = gw(259), H = gh(104);
    const Vec2 finger{static_cast<float>(pimple.x - (W - 1.87 * W)),
                      pimple.y - (-H * 0.5f + gh(110))};
    take(12);
    stroke({finger});
    rubRow(finger.x - 20, finger.x + 20, finger.y);
    letGo(finger);
    EXPECT_TRUE(
        mk::test::colourNearRGB(pixel(pimple.x, pimple.y), clean.at(250, 400, 768, 1024), 10));
    EXPECT_TRUE(mk::test::colourNearRGB(pixel(otherPimple.x, otherPimple.y), otherBefore, 2));
    CCMaskSpa* pimples = m_spa->getPimpleCompositor();
    ASSERT_NE(pimples, nullptr);

    // Paging away and back and taking them again makes nothing new, and what
    // was rubbed away stays away.
    arrowLeft();
    arrowRight();
    take(12);
    letGo(onCell(12));
    take(14);
    letGo(onCell(14));
    EXPECT_EQ(m_spa->getPimpleCompositor(), pimples);
    EXPECT_EQ(m_spa->getBlackheadCompositor(), blackheads);
    EXPECT_EQ(countChildren<CCMaskSpa>(m_spa), 2);
    EXPECT_TRUE(
        mk::test::colourNearRGB(pixel(pimple.x, pimple.y), clean.at(250, 400, 768, 1024), 10));
}

// Taking an eraser hands its pictures to a compositor: the soft glow of the
// pimples and the blackheads shows exactly as before, and a short rub changes
// only the places the brush passed.
TEST_F(SpaTreatmentTest, TakingAnEraserChangesNothingOnScreenOutsideWhatItRubs) {
    struct Case {
        unsigned cell;
        const char* what;
    };
    const std::vector<Case> cases = {{12, "pimple catcher"}, {14, "blackhead remover"}};
    for (const mk::Vec2 size : {mk::Vec2(768, 1024), mk::Vec2(640, 1136)})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(size.x));
            open(static_cast<int>(size.x), static_cast<int>(size.y));
            toPage(4);
            m_game->step(1);
            const mk::test::Capture before = m_game->engine().capture();
            take(c.cell);
            m_game->step(1);
            ASSERT_NE(c.cell == 12 ? static_cast<mk::Node*>(m_spa->getPimpleCompositor())
                                   : m_spa->getBlackheadCompositor(),
                      nullptr);
            const mk::test::Capture taken = m_game->engine().capture();
            ASSERT_EQ(taken.rgba.size(), before.rgba.size());
            int differ = 0;
            for (int y = 0; y < before.height; ++y)
                for (int x = 0; x < before.width; ++x) {
                    const mk::Color4B a = before.at(x, y), b = taken.at(x, y);
                    differ += a.r != b.r || a.g != b.g || a.b != b.b;
                }
            EXPECT_EQ(differ, 0) << "pixels changed by taking the tool";
            up(onCell(c.cell).x, onCell(c.cell).y);
            m_game->advance(1.2);
            m_game.reset();
        }
}

TEST_F(SpaTreatmentTest, TheTweezersCatchOneHairAStepAndItFalls) {
    open();
    toPage(4);
    mk::Sprite* first = m_spa->getHair(0);
    mk::Sprite* second = m_spa->getHair(1);
    const Vec2 at = first->getPosition();
    const mk::test::Capture before = m_game->engine().capture();
    // Two hairs on the same spot: a step catches only the first.
    const Vec2 secondHome = second->getPosition();
    second->setPosition(at);
    take(11);
    EXPECT_FLOAT_EQ(m_spa->getCarriedCell()->getRotation(), -55);
    // The tweezers' tip catches hairs up and right of the finger.
    const Vec2 finger{at.x - 80, at.y - 80};
    stroke({finger, {finger.x + 2, finger.y}});
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
    letGo(finger);
    EXPECT_FLOAT_EQ(m_spa->getShelf()->cellAtIndex(11)->getRotation(), 0);
    second->setPosition(secondHome);

    // Five seconds later the hair lies at the bottom, behind the shelf, and
    // its place shows no hair.
    m_game->advance(5);
    EXPECT_FLOAT_EQ(first->getPositionY(), 0);
    EXPECT_FLOAT_EQ(first->getPositionX(), at.x);
    // Its picture is 36 x 44: many of those pixels change as it leaves.
    const mk::test::Capture after = m_game->engine().capture();
    int changed = 0;
    for (int y = int(at.y) - 20; y < int(at.y) + 20; ++y)
        for (int x = int(at.x) - 16; x < int(at.x) + 16; ++x)
            if (!mk::test::colourNearRGB(after.at(x, y), before.at(x, y), 30)) ++changed;
    EXPECT_GT(changed, 20);
    EXPECT_EQ(second->getPosition(), secondHome);
}

// A catch closes the tweezers; they open again at most 0.4 s later, and the
// timer that opens them runs on until the next page change's pause ends.
TEST_F(SpaTreatmentTest, TheTweezersOpenAgainAfterACatchUntilThePageChanges) {
    open();
    toPage(4);
    const Vec2 at = m_spa->getHair(0)->getPosition();
    take(11);
    auto* picture = dynamic_cast<mk::Sprite*>(
        m_spa->getShelf()->cellAtIndex(11)->getChildByTag(HelloWorld::kCellPictureTag));
    ASSERT_NE(picture, nullptr);
    mk::Texture2D* opened = mk::TextureCache::instance().addImage("spa/spa_tweezer.png");
    mk::Texture2D* closed = mk::TextureCache::instance().addImage("spa/spa_tweezer_close.png");
    const Vec2 finger{at.x - 80, at.y - 80};
    stroke({finger, {finger.x + 2, finger.y}});
    EXPECT_EQ(picture->getTexture(), closed);
    m_game->advance(0.45);
    EXPECT_EQ(picture->getTexture(), opened);
    letGo(finger);
    EXPECT_TRUE(m_spa->isScheduled(MK_SCHEDULE(HelloWorld::changeImageOfSpriteToOldState)));
    arrowLeft();
    EXPECT_EQ(m_spa->getPage(), 3);
    EXPECT_FALSE(m_spa->isScheduled(MK_SCHEDULE(HelloWorld::changeImageOfSpriteToOldState)));
}

TEST_F(SpaTreatmentTest, AHairCaughtAgainFallsOnceFromWhereItIs) {
    open();
    toPage(4);
    mk::Sprite* hair = m_spa->getHair(3);
    const Vec2 at = hair->getPosition();
    take(11);
    stroke({{at.x - 80, at.y - 80}, {at.x - 79, at.y - 80}});
    m_game->advance(1);
    const float y = hair->getPositionY();
    ASSERT_LT(y, at.y);
    // Follow it down and catch it again.
    stroke({{at.x - 80, y - 80}, {at.x - 79, y - 80}});
    EXPECT_EQ(hair->numberOfRunningActions(), 1u);
    letGo({at.x - 79, y - 80});
    m_game->advance(3.5);
    EXPECT_GT(hair->getPositionY(), 0) << "it falls for five seconds from the second catch";
    m_game->advance(0.5);
    EXPECT_FLOAT_EQ(hair->getPositionY(), 0);
}

TEST_F(SpaTreatmentTest, SoapShowerSoapKeepsEveryWashVisibleInAtMostTwoTargets) {
    open();
    m_dirty = m_game->engine().capture();
    Picture foam(spa::kFoamPicture);
    // Foam on the forehead row, rinsed on its left half, then foam on the chin.
    take(1);
    stroke({{300, 560}});
    rubRow(300, 470, 560);
    letGo({470, 560});
    take(2);
    stroke({{250, 640}});
    stroke({{250, 640}, {250, 650}});
    letGo({250, 650});
    take(1);
    stroke({{330, 320}});
    rubRow(330, 440, 320);
    letGo({440, 320});
    EXPECT_NE(m_spa->getWashCompositor(), nullptr);
    EXPECT_NE(m_spa->getEarlierWashes(), nullptr);
    EXPECT_EQ(countChildren<CCMask>(m_spa), 1);
    // The first foam still shows where the shower did not pass, the second
    // where it was rubbed.
    const mk::test::Capture shown = m_game->engine().capture();
    int foamed = 0, matching = 0, samples = 0;
    for (const auto& [x0, x1, y] : {std::tuple{420.0f, 465.0f, 560.0f}, {340.0f, 430.0f, 320.0f}})
        for (float x = x0; x <= x1; x += 2, ++samples) {
            matching += foam.shownAt(shown.at(int(x), int(y)), x, y, m_dirty.at(int(x), int(y)),
                                     768, 1024, 12);
            foamed += foam.at(x, y, 768, 1024).a > 128;
        }
    EXPECT_GT(matching, samples * 9 / 10);
    EXPECT_GT(foamed, 10);
}

} // namespace

namespace {

using namespace spatest;

class SpaShownAreaTest : public SpaTest {};

// Each compositor draws only the part of the window it can change; drawn
// whole, the screen is the same to the pixel. (At twice the design size the
// washes and erasers are tried on their own in SpaWashesTest.)
TEST_F(SpaShownAreaTest, CompositorsDrawOnlyWhatTheyChangeAndTheScreenIsTheSame) {
    open();
    const auto rubAcross = [&](unsigned cell, float x0, float x1, float y) {
        take(cell);
        std::vector<mk::Vec2> points;
        for (float x = x0; x <= x1; x += 12)
            points.push_back({x, y});
        stroke(points);
        letGo(points.back());
    };
    toPage(4);
    rubAcross(14, 340, 430, 452); // blackheads on the nose
    rubAcross(12, 480, 560, 340); // pimples on the left cheek
    arrowLeft();
    rubAcross(9, 150, 300, 300); // the facial mask over the cheeks
    mk::Sprite* shown[] = {m_spa->getWashCompositor()->getMaskedObject(),
                           m_spa->getPimpleCompositor()->getMaskedObject(),
                           m_spa->getBlackheadCompositor()->getMaskedObject()};
    const mk::test::Capture part = m_game->engine().capture();
    for (mk::Sprite* display : shown) {
        const mk::Size size = display->getContentSize();
        EXPECT_LT(size.width * size.height, 0.5f * m_w * m_h);
        display->setTextureRect(mk::Rect(0, 0, m_w, m_h));
        display->setPosition(0.5f * m_w, 0.5f * m_h);
    }
    m_game->step(1);
    const mk::test::Capture whole = m_game->engine().capture();
    EXPECT_TRUE(part.rgba == whole.rgba);
}

} // namespace
