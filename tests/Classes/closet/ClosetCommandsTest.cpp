/*
 * Plays the closet screen through its commands: leaving by key or button, switching the sound,
 * saving a picture, starting over, and showing the face made in the make-up screen. The tests tap
 * buttons through the fixture or call the handlers directly, then compare host messages, audio
 * calls, textures and captured pixels with what is expected. Commands depend on the closet being
 * ready, so the tests let its opening and its paging run out before they tap. m_closet points at
 * one particular closet, so after a redo, or after arriving from another screen, it has to be
 * fetched again from the running scene. The memory checks rely on live texture bytes measured
 * earlier in the same test.
 */
#include "ClosetTestSupport.h"
#include "shell/HostMessages.h"

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/SettingsStore.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"
#include "shell/FaceHandOff.h"
#include "spa/HelloWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

namespace closet_test {
namespace {

// Looks at the first child alone, where these screens put their layer. A null or empty scene gives
// false, so a failed change of scene shows as a failed check and not as a crash.
template <class Screen> bool runs(mk::Scene* scene) {
    return scene && scene->getChildrenCount() > 0 &&
           dynamic_cast<Screen*>(scene->getChildren()[0]) != nullptr;
}
bool menuIsRunning(mk::Scene* scene) {
    return runs<MainMenuScene>(scene);
}

// The shelf is paging when the key is pressed, a state in which the buttons do nothing. The key
// still leaves, with three goodbye messages where a button sends one, and without a sound.
TEST_F(ClosetTest, TheBackKeySaysGoodbyeThreeTimesAndIsNeverHeldBack) {
    start();
    m_game->advance(3);
    tapButton(m_closet->getRightArrow()); // the screen waits now
    ASSERT_FALSE(m_closet->isReady());
    m_game->clearRecords();
    m_game->back();
    // Then the menu says hello as it is built.
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kHideAdmob, host_message::kFinishFlurry,
                     host_message::kCallLeadBoltDialog, host_message::kStartFlurry,
                     host_message::kShowCharBoast}));
    // The second goodbye is compared in full because it carries the closet's screen name, which
    // the list of names does not show.
    EXPECT_EQ(m_game->hostMessages()[1], message(host_message::kFinishFlurry, kClosetName));
    EXPECT_TRUE(m_game->audioCalls().empty());
    // The menu was built at the key press, which is why its hello is already recorded; it is
    // looked for as the running scene once the change is over.
    m_game->advance(1.1);
    EXPECT_TRUE(menuIsRunning(m_game->runningScene()));
}

// One way out of the closet. The button is a pointer to a fixture method, not to a button, because
// each round runs in a new closet and has to look its button up there.
struct Leave {
    const char* what;
    mk::MenuItemSprite* (ClosetTest::*button)() const;
    const char* sound;
    bool (*opened)(mk::Scene*);
    Lines hello; // what the next screen says as it is built
};

TEST_F(ClosetTest, TheButtonsLeaveWithTheirSoundOnlyWhileTheScreenIsReady) {
    const Leave cases[] = {
        {"spa",
         &ClosetTest::spaButton,
         "playEffect Sounds/click.mp3",
         &runs<HelloWorld>,
         {host_message::kCallAdmobIntersitial, host_message::kStartFlurry,
          host_message::kCallAdmob}},
        {"make-up",
         &ClosetTest::makeUpButton,
         "playEffect Sounds/lipstickBtnClicked.mp3",
         &runs<makeUp>,
         {host_message::kCallLeadBoltDirectDeal, host_message::kStartFlurry}},
        {"back",
         &ClosetTest::backButton,
         "playEffect Sounds/backButtonClick.mp3",
         &runs<MainMenuScene>,
         {host_message::kStartFlurry, host_message::kShowCharBoast}},
    };
    start();
    m_game->advance(3);
    for (const Leave& c : cases) {
        SCOPED_TRACE(c.what);
        // While the shelf pages, nothing at all.
        tapButton(m_closet->getRightArrow());
        // Cleared after the arrow tap, so whatever the arrow itself causes is not counted against
        // the button.
        m_game->clearRecords();
        tapButton((this->*c.button)());
        EXPECT_TRUE(m_game->hostMessages().empty());
        EXPECT_TRUE(m_game->audioCalls().empty());
        // Paging must end before the left arrow is tapped, and again before the real attempt, or
        // those taps would meet a closet that is not ready.
        m_game->advance(0.7);
        tapButton(m_closet->getLeftArrow());
        m_game->advance(0.7);
        ASSERT_TRUE(m_closet->isReady());

        m_game->clearRecords();
        tapButton((this->*c.button)());
        const Lines timeline = m_game->timeline();
        // Fatal, because the next check takes the first two entries by iterator.
        ASSERT_GE(timeline.size(), 2u);
        // The goodbye has to reach the host before the button's sound is played.
        EXPECT_EQ(Lines(timeline.begin(), timeline.begin() + 2),
                  (Lines{"host " + message(host_message::kFinishFlurry, kClosetName),
                         std::string("audio ") + c.sound}));
        // Then only the next screen's own hello.
        const Lines names = m_game->hostMessageNames();
        // Entry 0 is the closet's own goodbye, checked above; the rest must match the next
        // screen's hello exactly, so a second goodbye would fail here.
        EXPECT_EQ(Lines(names.begin() + 1, names.end()), c.hello);
        m_game->advance(1.1);
        EXPECT_TRUE(c.opened(m_game->runningScene()));
        // Back to a fresh closet for the next button.
        enter();
        // A new closet needs its opening to finish before the next round can page and tap.
        m_game->advance(3);
    }
}

// The first command wins. The handlers are called directly, with no frame between them, so the
// closet itself has to refuse the later ones.
TEST_F(ClosetTest, ALeavingClosetTakesNoSecondCommandInTheSameFrame) {
    start();
    m_game->advance(3);
    m_game->clearRecords();
    // The back button, and before the next frame the other ways out and the
    // Back key, as the menu and the keys would call them.
    m_closet->backMenuButtonCick(nullptr);
    m_closet->spaButtonCick(nullptr);
    m_closet->beautyPageButtonCick(nullptr);
    m_closet->resetButtonCick(nullptr);
    m_closet->keyBackClicked();
    // Had a later call got through, there would be another kFinishFlurry, a kHideAdmob from the
    // Back key or the hello of a second screen.
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kFinishFlurry, host_message::kStartFlurry,
                     host_message::kShowCharBoast}));
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/backButtonClick.mp3"});
    m_game->advance(1.1);
    EXPECT_TRUE(menuIsRunning(m_game->runningScene()));
    // Leaving replaces the scene and does not push one, so the stack stays at one.
    EXPECT_EQ(mk::Director::getInstance()->sceneStackSize(), 1u);
}

TEST_F(ClosetTest, TheSoundButtonSwitchesMusicSettingAndPicture) {
    start();
    // Reads the button's picture anew at each call, because a switch may give it another image. An
    // image that is not a sprite gives null.
    auto normalPicture = [this] {
        auto* s = dynamic_cast<mk::Sprite*>(soundButton()->getNormalImage());
        return s ? s->getTexture() : nullptr;
    };
    EXPECT_EQ(normalPicture(), texture("CLoset/screen_buttons/closet_volume.png"));
    m_game->clearRecords();
    tapButton(soundButton());
    EXPECT_FALSE(m_game->settings().getBoolForKey("sound_status"));
    EXPECT_EQ(normalPicture(), texture("CLoset/screen_buttons/closet_volume_mute.png"));
    // The whole list is this one call, so switching the sound off makes no click either.
    EXPECT_EQ(m_game->audioCalls(), Lines{"stopBackgroundMusic release"});
    m_game->clearRecords();
    tapButton(soundButton());
    EXPECT_TRUE(m_game->settings().getBoolForKey("sound_status"));
    EXPECT_EQ(normalPicture(), texture("CLoset/screen_buttons/closet_volume.png"));
    EXPECT_EQ(m_game->audioCalls(), Lines{"playBackgroundMusic Sounds/background_sound.wav loop"});
    // The pressed picture must also be the one for sound on again, not one left over from the
    // muted state.
    auto* selected = dynamic_cast<mk::Sprite*>(soundButton()->getSelectedImage());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->getTexture(), texture("CLoset/screen_buttons/closet_volume_hover.png"));
}

TEST_F(ClosetTest, SaveWritesTheScreenAsShownAndAsksForTheGallery) {
    start();
    m_game->advance(3);
    // Items are counted from 0 and their pictures from 1, so item 3 is picture 4.
    tapItem(3); // shoes 4
    // The shoes have to be drawn once before the capture, or it would show the closet without
    // them.
    m_game->step(1);
    const mk::test::Capture screen = m_game->engine().capture();
    m_game->clearRecords();
    tapButton(saveButton());
    EXPECT_EQ(m_game->timeline(),
              (Lines{"audio playEffect Sounds/save.mp3",
                     "host " + message(host_message::kSaveInPhotoGallery,
                                       "{\"width\":\"768\",\"height\":\"1024\","
                                       "\"file_name\":\"screen_shot_1.png\"}")}));
    // The number is used first and raised afterwards: 1 names this file, and 2 is stored for the
    // next.
    EXPECT_EQ(m_game->settings().getIntegerForKey("screen_shot_number"), 2);
    mk::Image saved;
    ASSERT_TRUE(saved.initWithFile(mk::files::writablePath() + "screen_shot_1.png"));
    ASSERT_EQ(saved.width(), 768);
    ASSERT_EQ(saved.height(), 1024);
    // The shoes, the figure and a thumbnail, as on screen.
    for (const mk::Vec2 at : {mk::Vec2(350, 290), mk::Vec2(384, 700), mk::Vec2(700, 520)}) {
        // The saved rows run from the top while the capture counts y from the bottom. For (350,
        // 290) the row is 1023 - 290 = 733, so the pixel starts at (733 * 768 + 350) * 4 =
        // 2253176.
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        const std::uint8_t* p = &saved.pixels()[(static_cast<std::size_t>(1023 - y) * 768 + x) * 4];
        EXPECT_TRUE(mk::test::colourNearRGB(mk::Color4B{p[0], p[1], p[2], 255}, screen.at(x, y), 2))
            << at.x << "," << at.y;
    }
}

// Three rounds show that nothing piles up: the old closets stay behind on the scene stack, so what
// they kept would add up with each redo.
TEST_F(ClosetTest, RedoGivesAFreshClosetAndTheOldOneKeepsNothing) {
    start();
    m_game->advance(3);
    // Measured with one dressed closet open; it is the yardstick for the memory check at the end
    // of each round.
    const std::size_t oneCloset = mk::Texture2D::liveBytes();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Something else on: the old closet wears it when it is emptied.
        m_game->advance(3);
        tapCategory(2);
        // Rounds 0, 1 and 2 tap items 3, 4 and 5, which are glasses pictures 4, 5 and 6. A
        // different pair per round lets the cache check below look for a picture the new closet
        // has no use for.
        tapItem(static_cast<unsigned>(3 + k));
        dressUp* old = m_closet;
        mk::Scene* oldScene = m_game->runningScene();
        m_game->clearRecords();
        // The redo button, and in the same frame another touch on the
        // category shelf and the Back key: the emptied closet hears neither.
        m_game->down(redoButton()->getPositionX(), H() - redoButton()->getPositionY());
        // The press gets a frame of its own. The release that fires the redo, the touch on the
        // shelf and the Back key then all come before the next step.
        m_game->step(1);
        m_game->up(redoButton()->getPositionX(), H() - redoButton()->getPositionY());
        m_game->down(Utils::getWidth(250), H() - Utils::getWidth(86));
        m_game->up(Utils::getWidth(250), H() - Utils::getWidth(86));
        m_game->back();
        // Only the new closet's hello.
        EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/replay.mp3"});
        // No goodbye is in the list: a redo opens a closet without telling the host that one was
        // left.
        EXPECT_EQ(m_game->hostMessageNames(),
                  (Lines{host_message::kStartFlurry, host_message::kCallExchnager,
                         host_message::kCallAdmob}));
        // The old closet is looked into before the next step, while its scene is still the running
        // one. It has given up its children and parts, and its getters return null.
        EXPECT_EQ(old->getChildrenCount(), 0u);
        EXPECT_EQ(old->getClosetShoes(), nullptr);
        EXPECT_EQ(old->getItemShelf(), nullptr);
        EXPECT_FALSE(old->isReady());

        m_game->step(1);
        m_closet = closetOf(m_game->runningScene());
        ASSERT_NE(m_closet, nullptr);
        EXPECT_NE(m_closet, old);
        EXPECT_NE(m_game->runningScene(), oldScene);
        // Each redo adds a scene: two after the first round, three after the second, four after
        // the third.
        EXPECT_EQ(mk::Director::getInstance()->sceneStackSize(), static_cast<std::size_t>(k + 2));
        EXPECT_EQ(m_closet->getClosetGlass()->getTexture(),
                  texture("CLoset/Object/glasses/cl_o_glasses_2.png"));
        // The new closet starts from its opening, with no item shelf yet; 2.7 seconds later the
        // shelf's category is shoes, not the glasses chosen in the old one.
        EXPECT_FALSE(m_closet->isItemShelfCreated());
        m_game->advance(2.7);
        EXPECT_EQ(m_closet->getCurrentCategory(), dressUp::kShoes);
        // The glasses the old closet wore have left with it.
        EXPECT_EQ(mk::TextureCache::instance().textureForName(
                      numbered("CLoset/Object/glasses/cl_o_glasses_", 4 + k)),
                  nullptr);
        EXPECT_LE(mk::Texture2D::liveBytes(), oneCloset + 256 * 1024);
    }
}

TEST_F(ClosetTest, LeavingTheClosetTakesItsPicturesOutOfMemory) {
    // The harness is set up by hand here because the menu's texture bytes must be measured before
    // a closet has been opened.
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    m_game->advance(0.5);
    const std::size_t menuBytes = mk::Texture2D::liveBytes();
    enter();
    m_game->advance(3);
    // Four bytes a pixel: 600 * 1200 * 4 = 2880000 bytes for one garment picture.
    const std::size_t garment = 600 * 1200 * 4;
    const std::size_t dressed = mk::Texture2D::liveBytes();
    // Every item of the catalogue tried on: only what she wears stays.
    for (int k = 0; k < closet::kCategoryCount; ++k) {
        // Categories from this index on sit on the second page of the shelf, so the page is turned
        // once, just before the first of them is tapped.
        if (k == closet::kFirstCellOfPage2) {
            tapButton(m_closet->getRightArrow());
            m_game->advance(0.7);
        }
        tapCategory(k);
        for (int i = 0; i < closet::kCategories[k].items; ++i)
            tapItem(static_cast<unsigned>(i));
        // What she wears, one being put on, and the last few taken off.
        EXPECT_LE(mk::Texture2D::liveBytes(),
                  dressed + (1 + mk::TextureCache::kSetAsideCount) * garment + 2 * 1024 * 1024)
            << k;
    }
    // The items are tapped in order, so the last purse is the one still worn.
    EXPECT_EQ(m_closet->getClosetPurse()->getTexture(),
              texture("CLoset/Object/Purses/cl_o_purse_8.png"));
    tapButton(m_closet->getLeftArrow());
    // The back button does nothing while the shelf pages, so the page turn has to finish first.
    m_game->advance(0.7);
    tapButton(backButton());
    m_game->advance(1.2);
    ASSERT_TRUE(menuIsRunning(m_game->runningScene()));
    m_game->step(1);
    for (const closet::Category& c : closet::kCategories)
        for (int n = 1; n <= c.items; ++n)
            EXPECT_EQ(mk::TextureCache::instance().textureForName(numbered(c.picturePrefix, n)),
                      nullptr)
                << c.picturePrefix << n;
    // The allowance of 262144 bytes is far below the 2880000 of one garment, so a single one left
    // in memory would fail this.
    EXPECT_LE(mk::Texture2D::liveBytes(), menuBytes + 256 * 1024);
}

// --- the face from the make-up screen -----------------------------------------

class ClosetFaceTest : public ClosetTest {
protected:
    // What the make-up screen leaves for the closet: the closet backdrop over
    // the window and the face where the make-up screen shows it (scaled by
    // the width, centred at 0.4 of the height), as the numbered face picture.
    void writeFacePicture(int number) {
        // Drawn off screen at window size, so the result has the layout of a real photograph. A
        // failed ASSERT in here ends this helper alone; the calling test goes on.
        mk::RefPtr<mk::RenderTexture> target =
            mk::RenderTexture::create(static_cast<int>(W()), static_cast<int>(H()));
        ASSERT_TRUE(target);
        // Drawing goes into the target until end(). The backdrop comes first because the face has
        // to lie over it, and the target must be ended before it is saved.
        target->begin();
        mk::RefPtr<mk::Sprite> backdrop =
            mk::Sprite::create("CLoset/screen_buttons/temp_cl_background.png");
        mk::RefPtr<mk::Sprite> face =
            mk::Sprite::create("make up/make_up_images/face skins/mp_face_1.png");
        ASSERT_TRUE(backdrop && face);
        Utils::makeFullSize(backdrop);
        backdrop->setPosition(0.5f * W(), 0.5f * H());
        backdrop->visit();
        Utils::makeMultiResolution(face);
        face->setPosition(0.5f * W(), 0.4f * H());
        face->visit();
        target->end();
        // Stored before saving, because the file's name is made from this number: 3 gives
        // closet_face_3.png.
        m_game->settings().setIntegerForKey("closet_screen_number", number);
        ASSERT_EQ(saveFacePicture(target.get()), numbered("closet_face_", number));
        ASSERT_TRUE(
            m_face.initWithFile(mk::files::writablePath() + numbered("closet_face_", number)));
    }
    // A point of the face picture (its pixels, origin bottom left) as the
    // photograph shows it, on the design screen.
    mk::Color4B facePixel(float fx, float fy) const {
        // The face picture's middle, 512, lies at 0.4 * 1024 = 409.6 on the screen, and image rows
        // run from the top. For fy = 534 the height is 431.6, so the row is 1024 - 431.6 = 592.4,
        // cut to 592.
        const int x = static_cast<int>(fx), y = static_cast<int>(1024 - (409.6f + fy - 512));
        const std::uint8_t* p = &m_face.pixels()[(static_cast<std::size_t>(y) * 768 + x) * 4];
        return {p[0], p[1], p[2], 255};
    }
    // Where the closet shows that point: the face's eyes (596) on the figure's
    // (905), at 0.27 of its size.
    static mk::Vec2 onFigure(float fx, float fy) {
        // The nose at (384, 534) lands at 905 + 0.27 * (534 - 596.4), about 888, with x unchanged.
        // The cheek at x = 275 moves in to 384 - 0.27 * 109, about 354.6.
        return {384 + 0.27f * (fx - 384), 905 + 0.27f * (fy - 596.4f)};
    }
    // The photograph as read back from disk. facePixel() reads from it, so writeFacePicture() has
    // to run first.
    mk::Image m_face;
};

TEST_F(ClosetFaceTest, TheMadeUpFaceTakesTheStockHeadsPlace) {
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    enter();
    m_game->step(1);
    // The same closet with the stock head, kept to show later what the room around the head looks
    // like.
    const mk::test::Capture stock = m_game->engine().capture();

    writeFacePicture(3);
    // The flag and the picture number are both set before enter(), because the closet picks its
    // face while it is being built.
    m_game->settings().setBoolForKey("show_save_picture_closet", true);
    enter();
    m_game->step(1);
    ASSERT_NE(m_closet->getFacePicture(), nullptr);
    EXPECT_EQ(m_closet->getClosetFace()->getTexture(),
              texture("CLoset/Object/Figure/cl_o_face_2.png"));
    const mk::test::Capture screen = m_game->engine().capture();
    // The nose, a cheek and the chin of the made-up face, where the head is.
    for (const mk::Vec2 f : {mk::Vec2(384, 534), mk::Vec2(275, 524), mk::Vec2(384, 384)}) {
        const mk::Vec2 at = onFigure(f.x, f.y);
        EXPECT_TRUE(mk::test::colourNearRGB(
            screen.at(static_cast<int>(at.x), static_cast<int>(at.y)), facePixel(f.x, f.y), 24))
            << f.x << "," << f.y;
    }
    // Around the head the room shows, not the backdrop it was taken on.
    for (const mk::Vec2 f : {mk::Vec2(180, 800), mk::Vec2(590, 760), mk::Vec2(200, 300)}) {
        // These points belong to the photograph but lie beside the face. Their colour must match
        // the stock capture, which shows that the backdrop has been cut away.
        const mk::Vec2 at = onFigure(f.x, f.y);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        EXPECT_TRUE(mk::test::colourNearRGB(screen.at(x, y), stock.at(x, y), 6))
            << f.x << "," << f.y;
    }
    // A gallery picture of the same name replaces the face's file; a fresh
    // closet (redo) still shows the made-up girl, not a piece of that picture.
    m_game->settings().setIntegerForKey("screen_shot_number", 3);
    tapButton(saveButton());
    mk::Image gallery;
    ASSERT_TRUE(gallery.initWithFile(mk::files::writablePath() + "screen_shot_3.png"));
    // Makes sure the two pictures really differ; if they were equal, the check after the redo
    // would prove nothing.
    ASSERT_NE(gallery.pixels(), m_face.pixels());
    tapButton(redoButton());
    m_game->step(1);
    m_closet = closetOf(m_game->runningScene());
    ASSERT_NE(m_closet, nullptr);
    ASSERT_NE(m_closet->getFacePicture(), nullptr);
    // The new closet gets a frame to draw itself before it is captured.
    m_game->step(1);
    const mk::test::Capture again = m_game->engine().capture();
    for (const mk::Vec2 f : {mk::Vec2(384, 534), mk::Vec2(275, 524)}) {
        const mk::Vec2 at = onFigure(f.x, f.y);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Both captures show the face at the same size, so the tolerance can be 2 here, where the
        // comparison with the unscaled photograph needed 24.
        EXPECT_TRUE(mk::test::colourNearRGB(again.at(x, y), screen.at(x, y), 2))
            << f.x << "," << f.y;
    }
}

TEST_F(ClosetFaceTest, AMissingFacePictureFallsBackToTheStockFigure) {
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    // This test writes no picture under number 7, so the closet is sent to a file that is not
    // there.
    m_game->settings().setIntegerForKey("closet_screen_number", 7);
    m_game->settings().setBoolForKey("show_save_picture_closet", true);
    // Started before enter(), because the line is logged while the closet is being built.
    mk::test::LogCapture log;
    enter();
    EXPECT_EQ(m_closet->getFacePicture(), nullptr);
    EXPECT_EQ(m_closet->getClosetFace()->getTexture(),
              texture("CLoset/Object/Figure/cl_figure.png"));
    EXPECT_TRUE(log.contains("no face picture was written"));
    // A file that is no picture is no face either.
    writeFacePicture(6);
    // writeFacePicture(6) has stored the number and left a readable picture; opening the file with
    // "wb" empties it, so the name stays right and the content is no image.
    FILE* f = std::fopen((mk::files::writablePath() + "closet_face_6.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a picture", f);
    std::fclose(f);
    enter();
    EXPECT_EQ(m_closet->getFacePicture(), nullptr);
    EXPECT_EQ(m_closet->getClosetFace()->getTexture(),
              texture("CLoset/Object/Figure/cl_figure.png"));
}

TEST_F(ClosetTest, TheSpaAndTheMakeUpScreenOpenTheClosetTheMakeUpWithItsFace) {
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    // Both have their closet button at the top of the column.
    const float closetButtonY = 1024 - 0.71f * 1024;
    mk::Director::getInstance()->replaceScene(makeUp::scene());
    m_game->advance(7); // its opening sequence
    m_game->tap(0.1f * 768, closetButtonY);
    m_game->advance(1.2);
    m_closet = closetOf(m_game->runningScene());
    ASSERT_NE(m_closet, nullptr);
    // Here the make-up screen itself writes the picture and sets what the closet reads; the test
    // stores nothing by hand.
    EXPECT_NE(m_closet->getFacePicture(), nullptr);
    EXPECT_EQ(m_closet->getClosetFace()->getTexture(),
              texture("CLoset/Object/Figure/cl_o_face_2.png"));

    mk::Director::getInstance()->replaceScene(HelloWorld::scene());
    m_game->advance(7);
    m_game->tap(0.1f * 768, closetButtonY);
    m_game->advance(1.2);
    m_closet = closetOf(m_game->runningScene());
    ASSERT_NE(m_closet, nullptr);
    // The make-up visit before this has already produced a face, yet a closet opened from the spa
    // must show the stock figure.
    EXPECT_EQ(m_closet->getFacePicture(), nullptr);
    EXPECT_EQ(m_closet->getClosetFace()->getTexture(),
              texture("CLoset/Object/Figure/cl_figure.png"));
}

} // namespace
} // namespace closet_test
