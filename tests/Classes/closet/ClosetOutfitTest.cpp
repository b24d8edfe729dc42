// The girl's outfit on its own, on a bare scene: what a garment swap leaves
// in memory, and what a bad swap leaves on her.

#include "closet/ClosetOutfit.h"
#include "closet/ClosetCatalog.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using closet::ClosetOutfit;
using closet::Slot;

// Builds the name the cache is asked for, prefix then number then .png. A name longer than 255
// characters would be cut short, not written past the buffer.
std::string numbered(const char* prefix, int n) {
    char name[256];
    std::snprintf(name, sizeof name, "%s%d.png", prefix, n);
    return name;
}

// The slots whose pictures come from the catalogue. The cache check collects what she wears from
// this list, so a garment slot left out of it would have its picture reported as a leftover.
const std::vector<Slot> kGarments = {Slot::Paint,    Slot::Shirt, Slot::Shoes, Slot::Neckles,
                                     Slot::EarRings, Slot::Hat,   Slot::Glass, Slot::Purse};

class ClosetOutfitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_engine.ok());
        m_room = m_engine.runEmptyScene();
        ASSERT_NE(m_room, nullptr);
        m_outfit.addRoom(m_room, 768, 1024);
        m_outfit.dress(m_room, 768, 1024, nullptr);
        m_engine.step(1);
    }
    void TearDown() override { m_outfit.letGo(); }

    // Every garment picture the cache holds is one she wears or one of the
    // last few taken off.
    void expectCacheHoldsOnlyWhatSheWears() const {
        std::vector<const mk::Texture2D*> worn;
        std::size_t takenOff = 0;
        for (Slot s : kGarments)
            worn.push_back(m_outfit.sprite(s)->getTexture());
        for (const closet::Category& c : closet::kCategories)
            for (int n = 1; n <= c.items; ++n) {
                const mk::Texture2D* cached =
                    mk::TextureCache::instance().textureForName(numbered(c.picturePrefix, n));
                if (!cached) continue;
                if (std::find(worn.begin(), worn.end(), cached) == worn.end()) ++takenOff;
            }
        EXPECT_LE(takenOff, mk::TextureCache::kSetAsideCount);
    }

    mk::test::HeadlessEngine m_engine{768, 1024};
    mk::Scene* m_room = nullptr;
    ClosetOutfit m_outfit;
};

TEST_F(ClosetOutfitTest, TryingOnTheWholeCatalogueHoldsOnlyWhatSheWears) {
    const std::size_t dressed = mk::Texture2D::liveBytes();
    expectCacheHoldsOnlyWhatSheWears();
    for (const closet::Category& c : closet::kCategories)
        for (int n = 1; n <= c.items; ++n) {
            SCOPED_TRACE(numbered(c.picturePrefix, n));
            mk::Sprite* layer = m_outfit.layerFor(c.layer, n);
            ASSERT_NE(layer, nullptr);
            m_outfit.wear(layer, c.picturePrefix, n);
            m_engine.step(1);
            EXPECT_EQ(layer->getTexture(),
                      mk::TextureCache::instance().textureForName(numbered(c.picturePrefix, n)));
            expectCacheHoldsOnlyWhatSheWears();
            // Every garment picture is the same size: one on, one off, and
            // the last few taken off kept, counted apart.
            EXPECT_EQ(mk::Texture2D::liveBytes() - mk::TextureCache::instance().setAsideBytes(),
                      dressed);
            EXPECT_LE(mk::TextureCache::instance().setAsideBytes(),
                      mk::TextureCache::kSetAsideCount * 600 * 1200 * 4);
        }
    // Putting on what she wears changes nothing.
    mk::Sprite* purse = m_outfit.sprite(Slot::Purse);
    const mk::Texture2D* last = purse->getTexture();
    m_outfit.wear(purse, "CLoset/Object/Purses/cl_o_purse_", 8);
    EXPECT_EQ(purse->getTexture(), last);
    EXPECT_EQ(mk::TextureCache::instance().textureForName("CLoset/Object/Purses/cl_o_purse_8.png"),
              last);
}

TEST_F(ClosetOutfitTest, APictureShownElsewhereStaysWhenSheTakesItOff) {
    mk::Sprite* shoes = m_outfit.sprite(Slot::Shoes);
    mk::Sprite* copy = mk::Sprite::createWithTexture(shoes->getTexture());
    ASSERT_NE(copy, nullptr);
    m_room->addChild(copy);
    m_outfit.wear(shoes, "CLoset/Object/Shoes/cl_o_shoe_", 2);
    m_engine.step(1);
    const std::string first = "CLoset/Object/Shoes/cl_o_shoe_1.png";
    EXPECT_NE(mk::TextureCache::instance().textureForName(first), nullptr);
    EXPECT_EQ(copy->getTexture(), mk::TextureCache::instance().textureForName(first));
    // The picture only she showed is kept a while as she takes it off, and
    // goes once as many others have been taken off since as are kept.
    const std::string second = "CLoset/Object/Shoes/cl_o_shoe_2.png";
    m_outfit.wear(shoes, "CLoset/Object/Shoes/cl_o_shoe_", 3);
    EXPECT_NE(mk::TextureCache::instance().textureForName(second), nullptr);
    for (int n = 4; n < 4 + static_cast<int>(mk::TextureCache::kSetAsideCount); ++n)
        m_outfit.wear(shoes, "CLoset/Object/Shoes/cl_o_shoe_", n);
    EXPECT_EQ(mk::TextureCache::instance().textureForName(second), nullptr);
    EXPECT_EQ(copy->getTexture(), mk::TextureCache::instance().textureForName(first));
}

TEST_F(ClosetOutfitTest, AMissingPictureOrLayerLeavesHerAsSheIsWithALogLine) {
    mk::Sprite* hat = m_outfit.sprite(Slot::Hat);
    const mk::Texture2D* before = hat->getTexture();
    // The capture has to exist before the bad swaps, since it is what their log lines are looked
    // up in.
    mk::test::LogCapture log;
    m_outfit.wear(hat, "CLoset/Object/Hair Props/cl_o_hat_", 99);
    EXPECT_EQ(hat->getTexture(), before);
    EXPECT_TRUE(log.contains("cl_o_hat_99.png"));
    // With no layer to change, the call still names the picture it was asked for in the log and
    // touches nothing she wears.
    m_outfit.wear(nullptr, "CLoset/Object/Hair Props/cl_o_hat_", 3);
    EXPECT_TRUE(log.contains("no layer to wear \"CLoset/Object/Hair Props/cl_o_hat_3.png\""));
    EXPECT_EQ(hat->getTexture(), before);
}

} // namespace
