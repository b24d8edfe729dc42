/*
 * Follows a face picture from the make-up side to the closet: saving takes a number from the
 * closet_screen_number setting, writes closet_face_N.png into the writable folder and remembers
 * the path, taking hands that path out once, and the closet then loads the file within a size
 * limit. The counter and the remembered path are the state shared between these steps, so the
 * order of saves and takes matters in each test. The failure cases check that a broken step can't
 * pass on an older face.
 */
#include "shell/FaceHandOff.h"

#include "closet/ClosetFacePicture.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SettingsStore.h"
#include "shell/Utils.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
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
        // The target has the size of the test window, and the backdrop is centred in it at half of
        // 480 and half of 640. Callers hold the result in a RefPtr.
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
    // The largest difference among the three colour channels, with alpha left out: differences of
    // 2, 3 and 1 give 3.
    static int distance(const std::uint8_t* p, FaceBackdropColour c) {
        return std::max({std::abs(p[0] - c.r), std::abs(p[1] - c.g), std::abs(p[2] - c.b)});
    }

    mk::test::GameHarness m_game{480, 640};
};

// Two saves in a row without a take: the numbers go 1, 2 and the later file is the one handed
// over.
TEST_F(FaceHandOffTest, EachFacePictureTakesTheNextNumberAndTheClosetFindsTheOneJustWritten) {
    auto& store = m_game.settings();
    ASSERT_EQ(store.getIntegerForKey("closet_screen_number"), 1);
    mk::RefPtr<mk::RenderTexture> picture = backdropPicture();
    ASSERT_TRUE(picture);
    mk::test::LogCapture log;
    EXPECT_EQ(saveFacePicture(picture.get()), "closet_face_1.png");
    EXPECT_TRUE(log.contains("Path is closet_face_1.png"));
    EXPECT_EQ(store.getIntegerForKey("closet_screen_number"), 2);
    EXPECT_EQ(saveFacePicture(picture.get()), "closet_face_2.png");
    EXPECT_EQ(takeWrittenFacePicture(), writable("closet_face_2.png"));
    // Taken once: a later closet finds none.
    EXPECT_EQ(takeWrittenFacePicture(), "");

    // The file is the picture, upright: the ramp's top colour at the top.
    mk::Image saved;
    ASSERT_TRUE(saved.initWithFile(writable("closet_face_2.png")));
    ASSERT_EQ(saved.width(), 480);
    ASSERT_EQ(saved.height(), 640);
    // Samples the middle column two rows in from either edge: row 2 starts the picture and row 637
    // of 0 to 639 ends it. The first index is (2 * 480 + 240) * 4 = 4800. A picture saved upside
    // down would swap the two colours.
    const std::uint8_t* top = &saved.pixels()[(2 * 480 + 240) * 4];
    const std::uint8_t* bottom = &saved.pixels()[(637 * 480 + 240) * 4];
    EXPECT_LE(distance(top, kFaceBackdrop[0]), 3);
    EXPECT_LE(distance(bottom, kFaceBackdrop[1]), 3);
}

TEST_F(FaceHandOffTest, FacePicturesNeverTakeTheNameOfAGalleryPicture) {
    // A gallery picture with the number the face picture gets.
    const std::string gallery = writable("screen_shot_1.png");
    {
        // Plain text is enough as contents, since the test compares bytes and a face picture
        // written here would replace them.
        std::ofstream out(gallery, std::ios::binary);
        out << "the gallery's picture";
    }
    mk::RefPtr<mk::RenderTexture> picture = backdropPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(saveFacePicture(picture.get()), "closet_face_1.png");
    std::ifstream in(gallery, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "the gallery's picture");
    EXPECT_TRUE(mk::files::exists(writable("closet_face_1.png")));
}

// A failed save still uses up its number and clears the remembered path, so the closet gets
// nothing instead of the face from closet_face_1.png. That earlier path is still waiting when the
// first case runs.
TEST_F(FaceHandOffTest, WithoutAPictureTheNumberStillMovesOnAndNothingIsWritten) {
    mk::RefPtr<mk::RenderTexture> picture = backdropPicture();
    ASSERT_TRUE(picture);
    // An earlier trip's face, which must not stand in for this one.
    EXPECT_EQ(saveFacePicture(picture.get()), "closet_face_1.png");
    struct Case {
        const char* what;
        bool withPicture;
    };
    for (const Case c : {Case{"no picture", false}, Case{"the file cannot be written", true}}) {
        SCOPED_TRACE(c.what);
        const int number = m_game.settings().getIntegerForKey("closet_screen_number");
        const std::string name = "closet_face_" + std::to_string(number) + ".png";
        // A file in the writable folder's place: the write fails.
        const std::string folder = mk::files::writablePath();
        // The writable path ends in a slash, which is cut off to rename the folder itself. With a
        // plain file under that name, no path below it can be opened.
        const std::string blocked = folder.substr(0, folder.size() - 1);
        std::filesystem::rename(blocked, blocked + ".away");
        std::ofstream(blocked) << "a file where the folder should be";
        mk::test::LogCapture log;
        EXPECT_EQ(saveFacePicture(c.withPicture ? picture.get() : nullptr), name);
        EXPECT_TRUE(log.contains("Path is " + name));
        EXPECT_TRUE(log.contains("not written"));
        EXPECT_EQ(m_game.settings().getIntegerForKey("closet_screen_number"), number + 1);
        EXPECT_EQ(takeWrittenFacePicture(), "");
        // Puts the real folder back before the next case, which moves it away again.
        std::filesystem::remove(blocked);
        std::filesystem::rename(blocked + ".away", blocked);
    }
}

// Covers the largest integer, zero, a negative number and a huge one. Adding one to the largest
// would overflow, so such values are logged and replaced: with closet_face_3.png present the save
// takes 4 and leaves 5 in the counter.
TEST_F(FaceHandOffTest, ADamagedCounterStartsPastTheFacePicturesThere) {
    mk::RefPtr<mk::RenderTexture> picture = backdropPicture();
    ASSERT_TRUE(picture);
    auto& store = m_game.settings();
    for (const int damaged : {std::numeric_limits<int>::max(), 0, -7, 1'000'000'000}) {
        SCOPED_TRACE(damaged);
        store.setIntegerForKey("closet_screen_number", 3);
        ASSERT_EQ(saveFacePicture(picture.get()), "closet_face_3.png");
        store.setIntegerForKey("closet_screen_number", damaged);
        mk::test::LogCapture log;
        EXPECT_EQ(saveFacePicture(picture.get()), "closet_face_4.png");
        EXPECT_TRUE(log.contains("\"closet_screen_number\" holds " + std::to_string(damaged)));
        EXPECT_EQ(store.getIntegerForKey("closet_screen_number"), 5);
        // Removes the new file so that 3 is again the highest number there when the next value is
        // tried.
        std::filesystem::remove(writable("closet_face_4.png"));
    }
}

// Saving accepts these sizes; the limit applies when the closet loads. Both sides are held to 640,
// so 640 x 641 and 641 x 480 each fail by a single pixel on one side.
TEST_F(FaceHandOffTest, TheClosetDecodesNoFacePictureLargerThanTheWindow) {
    struct Case {
        int w, h;
        bool face;
    };
    for (const Case c : {Case{480, 640, true}, Case{640, 641, false}, Case{2048, 2048, false},
                         Case{641, 480, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        mk::RefPtr<mk::RenderTexture> picture = mk::RenderTexture::create(c.w, c.h);
        ASSERT_TRUE(picture);
        picture->beginWithClear(0.8f, 0.6f, 0.5f, 1);
        picture->end();
        saveFacePicture(picture.get());
        const std::string path = takeWrittenFacePicture();
        ASSERT_FALSE(path.empty());
        // Measured after the render target exists, so its memory is in the starting figure. An
        // equal figure after a refusal shows that no texture was left behind.
        const std::size_t before = mk::Texture2D::liveBytes();
        mk::test::LogCapture log;
        mk::RefPtr<mk::Sprite> face = closet::createFacePicture(path);
        EXPECT_EQ(face != nullptr, c.face);
        if (!c.face) {
            EXPECT_TRUE(log.contains("at most 640 x 640"));
            EXPECT_EQ(mk::Texture2D::liveBytes(), before);
        }
    }
}

TEST_F(FaceHandOffTest, OfferingTheFaceTellsTheNextCloset) {
    auto& store = m_game.settings();
    // The flag has to be off beforehand, or the check after the call would prove nothing.
    ASSERT_FALSE(store.getBoolForKey("show_save_picture_closet"));
    offerFaceToCloset();
    EXPECT_TRUE(store.getBoolForKey("show_save_picture_closet"));
}

} // namespace
