/*
 * Drives the make-up screen through a simulated game and checks what comes out of it: host
 * messages, sounds, settings, picture files and the scene that follows. The usual order is to open
 * the screen, clear the recorded calls so that the next action stands alone in the log, press a
 * button by its place in the window, then compare log, counters or pixels. Two tests launch the
 * game themselves instead, to catch the screen while its opening is still running. Pixel checks
 * convert between window points, counted up from the bottom, and image rows, counted down from the
 * top.
 */
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "menu/MainMenuScene.h"
#include "shell/Utils.h"
#include "spa/HelloWorld.h"
#include "tests/Classes/makeup/MakeUpTestSupport.h"
#include "tests/support/HostTexts.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace makeup_test;

// The host text leaves its JSON object open, so the parameters are appended here and the last two
// braces close first them, then the message.
const std::string kFinish = mk::test::hostText(host_message::kFinishFlurry) +
                            ",\"calling_method_params\":"
                            "{\"screenName\":\"Make Up Screen\"}}";

// Reads the colour type straight from the PNG header: 8 signature bytes, 4 of length, 4 of chunk
// name, 4 of width, 4 of height and 1 of bit depth put it at offset 25. A missing file, or one
// shorter than 26 bytes, fails the read and gives -1, which no PNG uses.
int pngColourType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    return in ? static_cast<unsigned char>(header[25]) : -1;
}

class MakeUpScreenTest : public MakeUpFixture {
protected:
    // Turns fractions of the window into a point measured from the bottom left. At 768 by 1024,
    // (0.1, 0.335) is about (77, 343).
    mk::Vec2 itemAt(float fx, float fy) const {
        return {fx * static_cast<float>(m_game->engine().width()), fy * height()};
    }
    // Each half of the press gets its own frame, so one frame has already run after the release
    // when a test looks at the result.
    void press(float fx, float fy) {
        const mk::Vec2 at = itemAt(fx, fy);
        down(at.x, at.y);
        m_game->step(1);
        up(at.x, at.y);
        m_game->step(1);
    }
    std::string writable(const std::string& name) { return mk::files::writablePath() + name; }
};

TEST_F(MakeUpScreenTest, TheMenuOpensTheScreenAndItsOpeningKeepsEverythingWaiting) {
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    m_game->step(2);
    // The make-up card, on the strip's second page.
    m_game->drag(600, 560, 200, 560, 15);
    m_game->advance(1);
    m_game->clearRecords();
    m_game->tap(338, 559);
    // Long enough to arrive on the new screen, yet short enough that its shelf is still sliding
    // in; the checks for the waiting state depend on that.
    m_game->advance(1.2);
    makeUp* s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kFinishFlurry, host_message::kCallLeadBoltDirectDeal,
                     host_message::kStartFlurry}));
    EXPECT_FALSE(s->isReady());
    EXPECT_FALSE(s->getRightArrow()->isVisible());
    // The hit sizes: 68 entries, widths then heights of the same cells.
    ASSERT_EQ(s->hitSizes().size(), 68u);
    // With 34 widths first, index 39 is the height of cell 5 (39 - 34) and index 67 that of cell
    // 33, the last; index 26 below is still a width.
    EXPECT_FLOAT_EQ(s->hitSizes()[39]->getValue(), 199);
    EXPECT_FLOAT_EQ(s->hitSizes()[67]->getValue(), 296);
    EXPECT_FLOAT_EQ(s->hitSizes()[26]->getValue(), 226);

    // While the shelf slides in, the save button and tools do nothing.
    m_game->clearRecords();
    press(0.1f, 0.335f);
    EXPECT_TRUE(m_game->hostMessages().empty());
    EXPECT_TRUE(m_game->audioCalls().empty());
    m_game->advance(3.0);
    EXPECT_TRUE(s->isReady());
    EXPECT_TRUE(s->getRightArrow()->isVisible());
    EXPECT_FALSE(s->getLeftArrow()->isVisible());
    EXPECT_FLOAT_EQ(s->getHorizontalShelf()->getContentOffset().x, 0);

    // One page on: the offset moves by exactly one screen width.
    press(0.95f, 0.1f);
    m_game->advance(0.3);
    EXPECT_FLOAT_EQ(s->getHorizontalShelf()->getContentOffset().x, -768);
    EXPECT_EQ(s->getShelfPage(), 2);
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/nextBackButton.mp3"});
}

TEST_F(MakeUpScreenTest, TheBackKeyIsNeverGated) {
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    m_game->step(2);
    // Goes straight to the screen and runs only two frames, so the back key arrives before the
    // screen is ready.
    mk::Director::getInstance()->replaceScene(makeUp::scene());
    m_game->step(2);
    ASSERT_FALSE(screen()->isReady());
    m_game->clearRecords();
    m_game->back();
    const Lines sent = m_game->hostMessages();
    ASSERT_GE(sent.size(), 2u);
    // Only the first two messages are compared, as more may follow them. The second has no
    // parameters, so a single brace completes it.
    EXPECT_EQ(Lines(sent.begin(), sent.begin() + 2),
              (Lines{kFinish, mk::test::hostText(host_message::kCallLeadBoltDialog) + "}"}));
    EXPECT_TRUE(m_game->audioCalls().empty());
    m_game->advance(1.5);
    mk::Scene* scene = m_game->runningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(scene->getChildren()[0]), nullptr);
}

TEST_F(MakeUpScreenTest, SaveWritesTheScreenOnceReadyAndNothingBefore) {
    open();
    auto& store = m_game->settings();
    screen()->rightButtonCick(nullptr); // the ready flag clears for the page turn
    m_game->clearRecords();
    screen()->saveButtonCLick(nullptr);
    EXPECT_TRUE(m_game->hostMessages().empty());
    // A refused save must not use up a number either: the counter still names the next file.
    EXPECT_EQ(store.getIntegerForKey("screen_shot_number"), 1);
    m_game->advance(0.7);

    // Taken before the press, as the reference for the saved file.
    const mk::test::Capture shown = capture();
    press(0.1f, 0.335f);
    EXPECT_EQ(
        m_game->timeline(),
        (Lines{
            "audio playEffect Sounds/save.mp3",
            "host " + mk::test::hostText(host_message::kSaveInPhotoGallery) +
                ",\"calling_method_params\":"
                "{\"width\":\"768\",\"height\":\"1024\",\"file_name\":\"screen_shot_1.png\"}}"}));
    // The file carries the number from before the save, 1, and the counter then moves on to 2.
    EXPECT_EQ(store.getIntegerForKey("screen_shot_number"), 2);
    const std::string path = writable("screen_shot_1.png");
    // Colour type 2 is plain RGB, so the file has no alpha channel.
    EXPECT_EQ(pngColourType(path), 2);
    mk::Image saved;
    ASSERT_TRUE(saved.initWithFile(path));
    ASSERT_EQ(saved.width(), 768);
    ASSERT_EQ(saved.height(), 1024);
    // Upright: the top row of the file is the top of the screen.
    for (int y : {1000, 512, 20}) {
        // The decoded image has four bytes a pixel and its top row first. Window height 1000 is
        // therefore row 23, and the pixel starts at byte (23 * 768 + 300) * 4 = 71856.
        const std::uint8_t* p =
            saved.pixels().data() + (static_cast<std::size_t>(1023 - y) * 768 + 300) * 4;
        EXPECT_LE(difference(shown.at(300, y), {p[0], p[1], p[2], 255}), 2) << y;
    }
}

TEST_F(MakeUpScreenTest, TheClosetButtonWritesTheMadeUpFaceOnTheClosetBackdrop) {
    open();
    // Lipstick on, the result finished into the face by a blush.
    makeUp* s = screen();
    s->changeMaskingIamgeForLipStick(9);
    goToPage(4);
    const Box lips = colourBox("make up/make_up_images/lips/mp_0_lips-2.png", 384, 409.6f);
    rub(9, {lips.minX, fingerForLipstickBrush(lips.midY())},
        {lips.maxX, fingerForLipstickBrush(lips.midY())});
    // Choosing another cosmetic is what finishes the lipstick into the face; the picture is then
    // taken with blush as the active one.
    s->changeMaskingIamgeForBlushon(5);
    m_game->step(1);
    const mk::test::Capture shown = capture();
    // Remembered rather than assumed, so the later check holds whether the shelf was showing or
    // not.
    const bool verticalShown = s->getVerticalShelfImage()->isVisible();
    m_game->settings().setBoolForKey("show_save_picture_closet", true);
    m_game->clearRecords();

    press(0.1f, 0.71f);
    // Then the closet, built at once, says hello.
    const Lines timeline = m_game->timeline();
    ASSERT_GE(timeline.size(), 2u);
    EXPECT_EQ(Lines(timeline.begin(), timeline.begin() + 2),
              (Lines{"host " + std::string(kFinish), "audio playEffect Sounds/hangerClicked.mp3"}));
    EXPECT_EQ(m_game->settings().getIntegerForKey("closet_screen_number"), 2);
    // The closet puts the face on its figure.
    EXPECT_TRUE(m_game->settings().getBoolForKey("show_save_picture_closet"));
    // Nothing hidden for the picture stays hidden, nothing hidden before shows.
    EXPECT_TRUE(s->getTopMenu()->isVisible());
    EXPECT_TRUE(s->getHorizontalShelf()->isVisible());
    EXPECT_EQ(s->getVerticalShelfImage()->isVisible(), verticalShown);
    // The fade to the closet has just begun.
    m_game->step(1);
    // The tolerance is wider than elsewhere because one frame of the fade already tints the
    // screen.
    EXPECT_LE(difference(capture().at(384, 700), shown.at(384, 700)), 24);

    mk::Image face;
    ASSERT_TRUE(face.initWithFile(writable("closet_face_1.png")));
    auto at = [&face](int x, int y) {
        const std::uint8_t* p =
            face.pixels().data() + (static_cast<std::size_t>(1023 - y) * 768 + x) * 4;
        return mk::Color4B{p[0], p[1], p[2], 255};
    };
    mk::Image backdrop;
    ASSERT_TRUE(backdrop.initWithFile(
        mk::files::fullPathForFilename("CLoset/screen_buttons/temp_cl_background.png")));
    auto backdropAt = [&backdrop](int x, int y) {
        const std::uint8_t* p =
            backdrop.pixels().data() + (static_cast<std::size_t>(1023 - y) * 768 + x) * 4;
        return mk::Color4B{p[0], p[1], p[2], 255};
    };
    // The backdrop round her, the lipstick on her lips, the buttons gone.
    for (mk::Vec2 p : {mk::Vec2(20, 300), mk::Vec2(740, 900), mk::Vec2(700, 150)})
        EXPECT_LE(difference(at(p.x, p.y), backdropAt(p.x, p.y)), 2) << p.x << "," << p.y;
    EXPECT_LE(difference(at(static_cast<int>(lips.midX()), static_cast<int>(lips.midY())),
                         shown.at(lips.midX(), lips.midY())),
              2);
    // This point is the centre of the save button, (0.1, 0.335) of the window, so the picture must
    // differ from the screen here.
    EXPECT_GT(difference(at(77, 343), shown.at(77, 343)), 20);
}

TEST_F(MakeUpScreenTest, RedoGivesAFreshScreenAndTheCoveredOneLetsGoOfItsPictures) {
    open();
    makeUp* old = screen();
    // Three choices in turn leave two results finished into the baked picture and an eye shade
    // mask still active, hence at least two window-sized targets below.
    old->changeMaskingIamgeForLipStick(9);
    old->changeMaskingIamgeForBlushon(6);
    old->changeMaskingIamgeForEyeShade(2);
    m_game->step(1);
    ASSERT_NE(old->getBaseStack().bakedTarget(), nullptr);
    const std::size_t window = 768u * 1024u * 4u;
    ASSERT_GE(targetBytes(), 2 * window);
    // Holds a reference of its own, so the old screen can be examined after the new one has taken
    // over.
    mk::RefPtr<makeUp> keep(old);
    m_game->clearRecords();
    press(0.1f, 0.41f);
    m_game->step(2);
    // Two scenes on the stack show that the fresh screen was pushed over the old one, not put in
    // its place. The old one stays alive, so it has to release its pictures while covered.
    EXPECT_EQ(mk::Director::getInstance()->sceneStackSize(), 2u);
    makeUp* fresh = screen();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->getShelfPage(), 1);
    EXPECT_EQ(fresh->getBaseStack().resultCount(), 0u);
    EXPECT_EQ(m_game->audioCalls().front(), "playEffect Sounds/replay.mp3");
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kCallLeadBoltDirectDeal, host_message::kStartFlurry}));
    // The covered screen holds no window-sized picture any more.
    EXPECT_EQ(old->getBaseStack().bakedTarget(), nullptr);
    EXPECT_EQ(old->maskOf(makeup::Cosmetic::eyeShade), nullptr);
    EXPECT_LT(targetBytes(), window);
}

TEST_F(MakeUpScreenTest, TheSoundButtonSwapsItsPictureAndTheMusic) {
    open();
    auto* item = dynamic_cast<mk::MenuItemSprite*>(
        screen()->getTopMenu()->getChildByTag(makeUp::kSoundItemTag));
    ASSERT_NE(item, nullptr);
    // Looks the texture up anew at each call, since a press changes it. Comparing pointers works
    // because the cache hands back the same texture for the same path.
    auto picture = [item] {
        return dynamic_cast<mk::Sprite*>(item->getNormalImage())->getTexture();
    };
    auto& cache = mk::TextureCache::instance();
    press(0.1f, 0.485f);
    EXPECT_EQ(picture(),
              cache.addImage("make up/make_up_images/screen_buttons/beauty_volume_mute.png"));
    EXPECT_FALSE(m_game->settings().getBoolForKey("sound_status"));
    EXPECT_EQ(m_game->audioCalls(), Lines{"stopBackgroundMusic release"});
    // Without this the second press would be compared against the stop call as well.
    m_game->clearRecords();
    press(0.1f, 0.485f);
    EXPECT_EQ(picture(), cache.addImage("make up/make_up_images/screen_buttons/beauty_volume.png"));
    EXPECT_EQ(m_game->audioCalls(), Lines{"playBackgroundMusic Sounds/background_sound.wav loop"});
}

TEST_F(MakeUpScreenTest, TheSpaButtonSaysGoodbyeAndOpensTheSpa) {
    open();
    press(0.1f, 0.635f);
    const Lines events = m_game->timeline();
    ASSERT_GE(events.size(), 2u);
    // Then the spa's own greetings.
    EXPECT_EQ(Lines(events.begin(), events.begin() + 2),
              (Lines{"host " + std::string(kFinish), "audio playEffect Sounds/click.mp3"}));
    // Gives the change of scene time to end, so that the running scene is the spa itself.
    m_game->advance(1.5);
    mk::Node* shown = m_game->runningScene()->getChildren()[0];
    EXPECT_NE(dynamic_cast<HelloWorld*>(shown), nullptr);
}

// Mascaras tried in turn are kept in one baked picture of their layer; the
// face picture still stands her on the backdrop.
TEST_F(MakeUpScreenTest, TheFacePictureDuringAMascaraPreviewKeepsTheBackdrop) {
    open();
    goToPage(7);
    // Three mascaras are rubbed one after another and the last is left unfinished, so the picture
    // is taken in the middle of a preview.
    rub(28, {200, 430}, {300, 430}, 4);
    rub(30, {260, 425}, {360, 430}, 4);
    rub(31, {420, 430}, {520, 425}, 4);
    press(0.1f, 0.71f);
    mk::Image face, backdrop;
    ASSERT_TRUE(face.initWithFile(writable("closet_face_1.png")));
    ASSERT_TRUE(backdrop.initWithFile(
        mk::files::fullPathForFilename("CLoset/screen_buttons/temp_cl_background.png")));
    for (int y : {300, 900}) {
        // Column 20 lies near the left edge, clear of the figure, where only backdrop should show.
        // Heights 300 and 900 are rows 723 and 123, and the same index serves both images as they
        // share one size.
        const auto i = (static_cast<std::size_t>(1023 - y) * 768 + 20) * 4;
        EXPECT_LE(difference({face.pixels()[i], face.pixels()[i + 1], face.pixels()[i + 2], 255},
                             {backdrop.pixels()[i], backdrop.pixels()[i + 1],
                              backdrop.pixels()[i + 2], 255}),
                  2)
            << y;
    }
}

} // namespace
