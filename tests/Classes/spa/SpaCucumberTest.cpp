#include "SpaTestSupport.h"

#include "engine/render/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

using namespace spatest;
using mk::Vec2;

class SpaCucumberTest : public SpaTest {
protected:
    void SetUp() override {
        open();
        toPage(3);
        m_eyes[0] = m_spa->getEyeCucumber(0)->getPosition();
        m_eyes[1] = m_spa->getEyeCucumber(1)->getPosition();
    }
    // Carries cucumber k (0 or 1) from the shelf through the points.
    void carry(int k, const std::vector<Vec2>& points) {
        take(spa::kCucumberCells[k]);
        stroke(points);
        letGo(points.back());
    }
    bool slice(int eye) const { return m_spa->getEyeCucumber(eye)->isVisible(); }
    mk::TableViewCell* cell(int k) const {
        return m_spa->getShelf()->cellAtIndex(spa::kCucumberCells[k]);
    }
    mk::Texture2D* cellPicture(int k) const {
        auto* sprite = dynamic_cast<mk::Sprite*>(cell(k)->getChildByTag(1));
        return sprite ? sprite->getTexture() : nullptr;
    }
    static mk::Texture2D* picture(const char* file) {
        return mk::TextureCache::instance().addImage(file);
    }
    Vec2 m_eyes[2]; // where the slices lie
};

TEST_F(SpaCucumberTest, ASliceLiesOnTheEyeBothFallOnATapAndComeBackASecondLater) {
    const mk::Color4B eyeBefore = pixel(m_eyes[0].x, m_eyes[0].y);
    // One carry crossing both eyes lays one slice, on the first eye it meets.
    carry(0, {{m_eyes[0].x - 60, m_eyes[0].y}, m_eyes[0], m_eyes[1], {600, 300}});
    EXPECT_TRUE(slice(0));
    EXPECT_FALSE(slice(1));
    EXPECT_FALSE(cell(0)->isVisible()) << "the cucumber left the shelf";
    const mk::Color4B green = pixel(m_eyes[0].x, m_eyes[0].y);
    EXPECT_GT(green.g, green.r) << mk::test::describe(green);
    EXPECT_FALSE(mk::test::colourNearRGB(green, eyeBefore, 30));
    // The used cucumber cannot be taken again.
    take(spa::kCucumberCells[0]);
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
    up(0, 0);
    m_game->step(1);

    carry(1, {{m_eyes[1].x + 60, m_eyes[1].y}, m_eyes[1]});
    EXPECT_TRUE(slice(1));
    EXPECT_FALSE(cell(1)->isVisible());

    // A tap on the right slice drops both.
    tap(m_eyes[1].x, m_eyes[1].y);
    m_game->advance(0.4);
    EXPECT_LT(m_spa->getEyeCucumber(0)->getPositionY(), m_eyes[0].y);
    EXPECT_LT(m_spa->getEyeCucumber(1)->getPositionY(), m_eyes[1].y);
    m_game->advance(0.4);
    EXPECT_FALSE(slice(0));
    EXPECT_FALSE(slice(1));
    EXPECT_EQ(m_spa->getEyeCucumber(0)->getPosition(), m_eyes[0]);
    EXPECT_TRUE(mk::test::colourNearRGB(pixel(m_eyes[0].x, m_eyes[0].y), eyeBefore, 3));
    EXPECT_FALSE(cell(0)->isVisible());
    m_game->advance(0.3);
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(cell(k)->isVisible());
        EXPECT_EQ(cellPicture(k),
                  picture(k ? "spa/spa_shelf_cucumbe_2.png" : "spa/spa_shelf_cucumbe_1.png"));
    }
    take(spa::kCucumberCells[0]);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::Cucumber);
    EXPECT_EQ(cellPicture(0), picture("spa/spa_cucumbe.png")) << "carried as a slice";
}

TEST_F(SpaCucumberTest, ReleasedAwayFromTheEyesACucumberGoesBackToItsShelfPicture) {
    carry(1, {{384, 300}, {500, 250}});
    EXPECT_FALSE(slice(0));
    EXPECT_FALSE(slice(1));
    EXPECT_TRUE(cell(1)->isVisible());
    EXPECT_EQ(cellPicture(1), picture("spa/spa_shelf_cucumbe_2.png"));
    EXPECT_EQ(cell(1)->getPosition(), m_spa->getShelf()->offsetFromIndex(7));
}

TEST_F(SpaCucumberTest, PagingAwayDropsTheSlicesAndTheShelfHasBothAgain) {
    carry(0, {m_eyes[0]});
    carry(1, {m_eyes[1]});
    ASSERT_TRUE(slice(0) && slice(1));
    arrowRight();
    m_game->advance(0.5);
    EXPECT_FALSE(slice(0));
    EXPECT_FALSE(slice(1));
    arrowLeft();
    EXPECT_TRUE(cell(0)->isVisible());
    EXPECT_TRUE(cell(1)->isVisible());
    take(spa::kCucumberCells[1]);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::Cucumber);
}

// A slice laid on an eye while the other slices are still falling stays
// there, shown, and its cucumber stays used when the shelf fills again.
TEST_F(SpaCucumberTest, ASliceLaidDuringTheFallStaysAndIsNotLaidTwice) {
    carry(0, {m_eyes[0]});
    tap(m_eyes[0].x, m_eyes[0].y);
    // Within the 0.7 s fall, cucumber 2 onto the left eye.
    take(spa::kCucumberCells[1]);
    stroke({m_eyes[0]});
    up(m_eyes[0].x, m_eyes[0].y);
    m_game->advance(0.8);
    EXPECT_TRUE(slice(0)) << "the new slice is not hidden by the old one's fall";
    EXPECT_EQ(m_spa->getEyeCucumber(0)->getPosition(), m_eyes[0]);
    const mk::Color4B shown = pixel(m_eyes[0].x, m_eyes[0].y);
    EXPECT_GT(shown.g, shown.r) << mk::test::describe(shown);
    // A second after the tap: cucumber 1 is back, cucumber 2 is still on the eye.
    m_game->advance(0.5);
    EXPECT_TRUE(cell(0)->isVisible());
    EXPECT_FALSE(cell(1)->isVisible());
    take(spa::kCucumberCells[1]);
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr) << "cucumber 2 cannot be laid twice";
    up(0, 0);
    m_game->step(1);
    // Both eyes can still be served: cucumber 1 onto the right eye.
    carry(0, {m_eyes[1]});
    EXPECT_TRUE(slice(0) && slice(1));
}

} // namespace
