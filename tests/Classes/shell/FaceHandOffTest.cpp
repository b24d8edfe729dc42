#include "shell/FaceHandOff.h"

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "shell/Utils.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class FaceHandOffTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok());
        m_game.launch();
        m_game.step(2);
    }
    static std::string writable(const std::string& name) {
        return mk::files::writablePath() + name;
    }
    // The backdrop stretched over a window-sized picture, as the make-up
    // screen photographs it.
    static mk::RenderTexture* backdropPicture() {
        mk::RenderTexture* target = mk::RenderTexture::create(480, 640);
        mk::RefPtr<mk::Sprite> backdrop = mk::Sprite::create(kFaceBackdropPicture);
        if (!target || !backdrop) return nullptr;
        Utils::makeFullSize(backdrop.get());
        backdrop->setPosition(240, 320);
        target->beginWithClear(0, 0, 0, 1);
        backdrop->visit();
        target->end();
        return target;
    }
    static int distance(const std::uint8_t* p, FaceBackdropColour c) {
        return std::max({std::abs(p[0] - c.r), std::abs(p[1] - c.g), std::abs(p[2] - c.b)});
    }

    mk::test::GameHarness m_game{480, 640};
};

TEST_F(FaceHandOffTest, EachFacePictureTakesTheNextNumberAndTheClosetFindsTheNewest) {
    auto& store = m_game.settings();
    ASSERT_EQ(store.getIntegerForKey("closet_screen_number"), 1);
    mk::RefPtr<mk::RenderTexture> picture = backdropPicture();
    ASSERT_TRUE(picture);
    mk::test::LogCapture log;
    EXPECT_EQ(saveFacePicture(picture.get()), "screen_shot_1.png");
    EXPECT_TRUE(log.contains("Path is screen_shot_1.png"));
    EXPECT_EQ(store.getIntegerForKey("closet_screen_number"), 2);
    EXPECT_EQ(newestFacePicturePath(), writable("screen_shot_1.png"));
    EXPECT_EQ(saveFacePicture(picture.get()), "screen_shot_2.png");
    EXPECT_EQ(newestFacePicturePath(), writable("screen_shot_2.png"));

    // The file is the picture, upright: the ramp's top colour at the top.
    mk::Image saved;
    ASSERT_TRUE(saved.initWithFile(newestFacePicturePath()));
    ASSERT_EQ(saved.width(), 480);
    ASSERT_EQ(saved.height(), 640);
    const std::uint8_t* top = &saved.pixels()[(2 * 480 + 240) * 4];
    const std::uint8_t* bottom = &saved.pixels()[(637 * 480 + 240) * 4];
    EXPECT_LE(distance(top, kFaceBackdrop[0]), 3);
    EXPECT_LE(distance(bottom, kFaceBackdrop[1]), 3);
}

TEST_F(FaceHandOffTest, WithoutAPictureTheNumberStillMovesOnAndNothingIsWritten) {
    mk::test::LogCapture log;
    EXPECT_EQ(saveFacePicture(nullptr), "screen_shot_1.png");
    EXPECT_TRUE(log.contains("Path is screen_shot_1.png"));
    EXPECT_EQ(m_game.settings().getIntegerForKey("closet_screen_number"), 2);
    EXPECT_FALSE(mk::files::exists(writable("screen_shot_1.png")));
}

TEST_F(FaceHandOffTest, OfferingTheFaceTellsTheNextCloset) {
    auto& store = m_game.settings();
    ASSERT_FALSE(store.getBoolForKey("show_save_picture_closet"));
    offerFaceToCloset();
    EXPECT_TRUE(store.getBoolForKey("show_save_picture_closet"));
}

} // namespace
