/*
 * Drives the cross-promotion pop-up through a running game: the feed is fetched at launch, the
 * game goes to the background and comes back, and five seconds later the pop-up slides in with the
 * title kept in the settings store. The chosen title travels through the APPP_TO_SHOW_ keys, so
 * tests compare the pop-up with those keys or write them directly. Time passes by stepped frames,
 * while network answers need the pumping calls, so a test that counts requests first pumps until
 * quiet. The remaining fixtures cover closing, server outages and pictures already on disk.
 */
#include "promo/ShowCrossPromo.h"
#include "tests/support/HostTexts.h"

#include "PromoTestSupport.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "menu/MainMenuScene.h"
#include "promo/PromoPicture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

#include <algorithm>
#include <cmath>

namespace promo_test {
namespace {

// One title whose name and address need encoding in a query.
const char* const kOneTitle = "Pet Spa & Co. ~ 100%\thttps://games.example.com/pet-spa?from=salon"
                              "\tBathe and brush the cutest puppies.\tpet-spa.png\n";

class PopupTest : public PromoSession {
protected:
    // The picture's centre on screen, window coordinates.
    mk::Vec2 pictureCentre(ShowCrossPromo* popup) {
        // The centre is taken in the picture's own space and then converted, so the result follows
        // wherever the panel and its parents have moved. Ask again after a slide rather than
        // keeping the point.
        mk::Sprite* picture = popup->getPicture();
        const mk::Size s = picture->getContentSize();
        return picture->convertToWorldSpace(mk::Vec2(s.width / 2, s.height / 2));
    }
    mk::Color4B screenAt(mk::Vec2 window) {
        return m_game.engine().pixel(static_cast<int>(window.x), static_cast<int>(window.y));
    }
    void tapOn(mk::Node* node) {
        const mk::Vec2 p = viewPoint(node);
        m_game.tap(p.x, p.y);
    }
};

// Gives the reference colour for the on-screen checks, read straight from the file. Pixels are
// four bytes in row order, so a 64 x 64 picture is read at (32 * 64 + 32) * 4 = byte 8320. A file
// that cannot be loaded gives a default colour instead of failing the test here.
mk::Color4B centreOfPicture(const std::string& path) {
    mk::Image image;
    if (!image.initWithFile(path)) return {};
    const std::size_t i =
        (static_cast<std::size_t>(image.height() / 2) * image.width() + image.width() / 2) * 4;
    const auto& px = image.pixels();
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST_F(PopupTest, SlidesInFiveSecondsAfterTheReturnWithTheChosenTitleAndPicture) {
    mk::seedRandom(7); // two different picture numbers in a row
    serveSample();
    launchAndFetch();
    // The name, sentence, picture and colour are copied before the return, because showing the
    // pop-up picks the next title and overwrites these keys.
    const std::string shownPicture = picturePath();
    const std::string name = store().getStringForKey("APPP_TO_SHOW_NAME");
    const std::string promo = store().getStringForKey("APPP_TO_SHOW_PROMO");
    const mk::Color4B pictureColour = centreOfPicture(picturePath());
    const std::size_t asked = requests().size();
    const float h = static_cast<float>(m_game.engine().height());
    // The menu's colour before the pop-up, against which the same pixel is compared once the panel
    // covers it.
    const mk::Color4B menuAtCentre = m_game.engine().pixel(384, 512);

    m_game.background();
    m_game.foreground();
    // Brackets the delay: nothing at 4.9 s, and the pop-up there at 5.0 s plus one frame.
    m_game.advance(4.9);
    EXPECT_TRUE(popups().empty());
    m_game.advance(0.1);
    m_game.step(1);
    ASSERT_EQ(popups().size(), 1u);
    ShowCrossPromo* popup = popups().back();
    mk::Sprite* panel = popup->getPanel();
    ASSERT_NE(panel, nullptr);
    // The position is the panel's middle, so adding half its height gives the top edge. A negative
    // value means that the whole panel still waits under the window.
    EXPECT_LT(panel->getPositionY() + panel->boundingBox().size.height / 2, 0.0f) << "below";
    m_game.advance(0.6);
    // The slide overshoots before it settles. With h = 1000 the panel may be anywhere from 500 to
    // 540 at 0.6 s, and must rest at exactly 500 at 0.7 s.
    EXPECT_NEAR(panel->getPositionY(), 0.52f * h, 0.02f * h);
    m_game.advance(0.1);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 0.5f * h);

    // What the player sees: the panel over the menu, the title's picture,
    // name and sentence.
    EXPECT_FALSE(mk::test::colourNearRGB(m_game.engine().pixel(384, 512), menuAtCentre, 8));
    // The picture is scaled and blended on its way to the screen, hence a tolerance of 12 instead
    // of an exact match.
    EXPECT_TRUE(mk::test::colourNearRGB(screenAt(pictureCentre(popup)), pictureColour, 12));
    ASSERT_NE(popup->getTitleLabel(), nullptr);
    ASSERT_NE(popup->getPromoLabel(), nullptr);
    EXPECT_EQ(popup->getTitleLabel()->getString(), name);
    EXPECT_EQ(popup->getPromoLabel()->getString(), promo);
    EXPECT_EQ(popup->shownName(), name);

    // Shown, it has the next title picked and its picture fetched, by a feed
    // client that nothing but its request holds.
    ASSERT_TRUE(pumpUntilQuiet());
    EXPECT_NE(picturePath(), shownPicture);
    EXPECT_TRUE(std::filesystem::exists(picturePath()));
    // One request more than before the return: the next picture is downloaded, but the feed itself
    // is not asked for again. Searching backwards from position 0 makes rfind a test for a prefix.
    ASSERT_EQ(requests().size(), asked + 1);
    EXPECT_EQ(requests().back().rfind("/pictures/", 0), 0u);
}

// The wait for the pop-up belongs to the scene it was started in. The scene is replaced 2 s into
// the five, and the further 6 s run well past the moment when the pop-up would have come.
TEST_F(PopupTest, NoPopupWhenItsSceneIsReplacedFirst) {
    serveSample();
    launchAndFetch();
    const std::size_t asked = requests().size();
    m_game.background();
    m_game.foreground();
    m_game.advance(2);
    mk::Director::getInstance()->replaceScene(MainMenuScene::scene());
    m_game.advance(6);
    EXPECT_TRUE(popups().empty());
    ASSERT_TRUE(pumpUntilQuiet());
    EXPECT_EQ(requests().size(), asked) << "no pop-up, so no next pick";
}

// Checks that OK works from what the pop-up showed and not from the store, and that the report
// escapes its values while the address passed to the host stays as the feed gave it.
TEST_F(PopupTest, OkOpensTheShownTitleAndReportsItWithEveryValueEncoded) {
    serve(kOneTitle);
    launchAndFetch();
    ShowCrossPromo* popup = returnAndWaitForPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getOkButton(), nullptr);
    // Lets the pick made on showing finish first. Otherwise it could write the store after the
    // lines below, or add its own request behind the one under test.
    ASSERT_TRUE(pumpUntilQuiet());
    // As if the next pick had chosen another title meanwhile.
    store().setStringForKey("APPP_TO_SHOW_NAME", "Cake Shop");
    store().setStringForKey("APPP_TO_SHOW_URL", "https://games.example.com/cake-shop");
    // Empties the records so that the comparison below sees just the message sent by the tap.
    m_game.clearRecords();

    tapOn(popup->getOkButton());
    EXPECT_TRUE(popups().empty()) << "gone at once";
    EXPECT_EQ(m_game.hostMessages(),
              (std::vector<std::string>{mk::test::hostText(host_message::kOpenCrossPromoteApp) +
                                        ","
                                        "\"calling_method_params\":{\"appURL\":\"https://"
                                        "games.example.com/pet-spa?from=salon\"}}"}));
    // The report goes out as a network request and is not there when the tap returns, so the test
    // waits until the newest request is the download report.
    ASSERT_TRUE(pumpUntil([this] { return requests().back().rfind("/download.php", 0) == 0; }));
    // Spaces become %20 and not a plus sign, while a real plus becomes %2B: "Tab S9+ & Co=1" turns
    // into Tab%20S9%2B%20%26%20Co%3D1. The tilde, dot and hyphen stay as they are. An unescaped &
    // or = would split a value into further parameters.
    EXPECT_EQ(requests().back(),
              "/download.php?user_id=0b1c2d3e-4f50-4617-a829-3a4b5c6d7e8f"
              "&device_name=Tab%20S9%2B%20%26%20Co%3D1&os_version=14%20%28beta%20%232%29"
              "&downloaded=Pet%20Spa%20%26%20Co.%20~%20100%25&current_date=2026%2F12%2F24"
              "&bundle_id=salon.makeover.game&platform=IOS&brand_id=QP");
}

// A second return to the game while the pop-up is up adds no second pop-up
// (no darker double backdrop), and OK then leaves no pop-up behind.
TEST_F(PopupTest, ASecondReturnWhileThePopupIsUpAddsNoSecondOne) {
    serve(kOneTitle);
    launchAndFetch();
    ShowCrossPromo* first = returnAndWaitForPopup();
    ASSERT_NE(first, nullptr);
    // A pixel near the corner, where the backdrop shows the menu through it. A second backdrop on
    // top would change this colour.
    const mk::Color4B backdrop = m_game.engine().pixel(20, 20);
    ShowCrossPromo* again = returnAndWaitForPopup();
    // The second return must hand back the very same object, not an equal one that replaced it.
    EXPECT_EQ(again, first);
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_TRUE(mk::test::colourNearRGB(m_game.engine().pixel(20, 20), backdrop, 2))
        << "one backdrop, not two";
    tapOn(first->getOkButton());
    EXPECT_TRUE(popups().empty());
    // Once it has gone, the next return shows one again.
    EXPECT_NE(returnAndWaitForPopup(), nullptr);
}

// A pop-up whose buttons cannot be drawn could never be closed: it is not
// shown, and a tap where its button would be reaches the screen underneath.
TEST_F(PopupTest, APopupWithoutItsButtonPicturesIsNotShown) {
    serve(kOneTitle);
    launchAndFetch();
    const mk::Color4B menuPixel = m_game.engine().pixel(384, 300);
    const std::string assets = mk::files::assetRoot();
    const std::string partial = m_game.engine().dataFolder() + "/partial-assets/";
    std::filesystem::create_directories(partial);
    // Copies the backdrop, the panel and the Not now pictures but nothing for the OK button, so
    // the pop-up finds some of its pictures and still has to give up.
    for (const char* kept : {"cp_transparent_bg.png", "cp_popup_bg.png", "cp_notnow_button.png",
                             "cp_notnow_button_hover.png"})
        std::filesystem::copy_file(assets + kept, partial + kept);
    // The partial folder is in force just while the pop-up is being built. The full folder is put
    // back before the slide-in time runs, so later loading is not disturbed.
    mk::files::setAssetRoot(partial);
    mk::test::LogCapture log;
    m_game.background();
    m_game.foreground();
    m_game.advance(5.0);
    m_game.step(1);
    mk::files::setAssetRoot(assets);
    m_game.advance(0.7);
    EXPECT_TRUE(log.contains("promo: nothing to show (button pictures missing)"));
    // Two outcomes count as not shown: no pop-up node in the scene, or one without children, which
    // draws nothing.
    for (ShowCrossPromo* popup : popups())
        EXPECT_EQ(popup->getChildrenCount(), 0u);
    EXPECT_TRUE(mk::test::colourNearRGB(m_game.engine().pixel(384, 300), menuPixel, 2));
}

struct NotNowCase {
    const char* name;
    double pressAfter; // seconds after the pop-up was added
    double pressAgain; // seconds after the first press; negative: no second press
};

class NotNowTest : public PopupTest, public ::testing::WithParamInterface<NotNowCase> {};

// Samples the panel's height frame by frame after the press and checks the shape of the whole
// path, then that the scene lost one child and no more, even when the button was pressed twice.
TEST_P(NotNowTest, SlidesAwayUpwardsAndLeavesOnce) {
    serve(kOneTitle);
    launchAndFetch();
    m_game.background();
    m_game.foreground();
    m_game.advance(5);
    m_game.step(1);
    ASSERT_EQ(popups().size(), 1u);
    mk::Node* scene = m_game.runningScene();
    const std::size_t children = scene->getChildrenCount();
    ShowCrossPromo* popup = popups().back();
    // The scene lets go of the pop-up during the loop, and the test still reads its parent and
    // panel afterwards. This reference keeps it alive until the release at the end.
    popup->retain();
    m_game.advance(GetParam().pressAfter);
    const float h = static_cast<float>(m_game.engine().height());

    std::vector<float> ys;
    // Seconds become frames at 60 a second, so 0.3 s is frame 18 and 0.2 s is frame 12. Without a
    // second press the value is -1, which the frame counter can't reach.
    const int again = GetParam().pressAgain < 0 ? -1 : std::lround(GetParam().pressAgain * 60);
    tapOn(popup->getNotNowButton());
    // A tap is counted as two frames, which is why counting starts at 2 after the first press and
    // skips one more after the second. The bound of 50 ends the loop if the pop-up doesn't leave.
    for (int frame = 2; frame < 50 && popup->getParent(); ++frame) {
        if (frame == again) {
            tapOn(popup->getNotNowButton());
            ++frame;
        } else {
            m_game.step(1);
        }
        ys.push_back(popup->getPanel()->getPositionY());
    }
    EXPECT_EQ(popup->getParent(), nullptr) << "gone within 0.7 s of the press";
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
    // A short dip to 0.48 h at most, then straight up and out at the top.
    const float lowest = std::min(ys.front(), 0.48f * h) - 0.5f;
    EXPECT_GE(*std::min_element(ys.begin(), ys.end()), lowest) << ::testing::PrintToString(ys);
    const auto top = std::max_element(ys.begin(), ys.end());
    // From the lowest sample to the highest the heights may not fall. Together with the next
    // check, that the highest is the last one, this rules out a second press restarting the
    // movement or pulling the panel back.
    EXPECT_TRUE(std::is_sorted(std::min_element(ys.begin(), ys.end()), top))
        << ::testing::PrintToString(ys);
    EXPECT_EQ(top, ys.end() - 1) << ::testing::PrintToString(ys);
    EXPECT_GT(ys.back() - popup->getPanel()->boundingBox().size.height / 2, h) << "above the top";
    // Another second gives a leftover action from the second press time to run. If it removed
    // something again, the child count would drop further.
    m_game.advance(1);
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
    popup->release();
}

// The slide-in takes 0.7 s, so a press after 1.0 s meets a resting panel and one after 0.3 s meets
// a moving panel.
INSTANTIATE_TEST_SUITE_P(Presses, NotNowTest,
                         ::testing::Values(NotNowCase{"afterTheSlideIn", 1.0, -1},
                                           NotNowCase{"twiceAfterTheSlideIn", 1.0, 0.3},
                                           NotNowCase{"twiceDuringTheSlideIn", 0.3, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Outage { NoServer, SlowServer };

class OutageTest : public PopupTest, public ::testing::WithParamInterface<Outage> {};

// Both outages must end alike: the failure is logged, no title is stored, and the return adds a
// pop-up node without content that neither blocks touches nor leaves a request pending.
TEST_P(OutageTest, NothingIsShownNothingIsStuckAndTheGamePlaysOn) {
    mk::test::LogCapture log;
    if (GetParam() == Outage::NoServer) {
        serveSample();
        m_server.reset(); // its port is closed now
    } else {
        serveSample(promo::ServeMode::Slow);
        auto settings = mk::HttpClient::instance().settings();
        // The server answers too slowly, so the client's total limit is cut to 0.8 s and the
        // request fails during the wait below.
        settings.totalTimeoutMs = 800;
        mk::HttpClient::instance().setSettings(settings);
    }
    m_game.launch();
    answerDeviceFacts();
    m_game.step(2);
    ASSERT_TRUE(pumpUntilQuiet(5));
    EXPECT_TRUE(log.contains("response failed"));
    EXPECT_EQ(store().getStringForKey("cp_app_name"), "");
    EXPECT_EQ(store().getStringForKey("APPP_TO_SHOW_NAME"), "");

    ShowCrossPromo* popup = returnAndWaitForPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getChildrenCount(), 0u) << "nothing to show";
    EXPECT_EQ(mk::HttpClient::instance().pendingCount(), 0u);

    // The menu still pages with a swipe.
    auto* menu = dynamic_cast<MainMenuScene*>(m_game.runningScene()->getChildren()[0]);
    ASSERT_NE(menu, nullptr);
    // A swipe to the left from x = 600 to x = 200 turns to page 2. An invisible node that still
    // swallowed touches would leave the menu on its page.
    m_game.drag(600, 560, 200, 560, 15);
    m_game.advance(1);
    EXPECT_EQ(menu->getPageNumber(), 2);
}

INSTANTIATE_TEST_SUITE_P(Outages, OutageTest,
                         ::testing::Values(Outage::NoServer, Outage::SlowServer),
                         [](const auto& info) {
                             return info.param == Outage::NoServer ? "noServer" : "slowServer";
                         });

// A PNG of one colour, as bytes that a download would bring.
std::vector<char> plainPng(const std::string& scratch, mk::Color4B colour) {
    // Four bytes a pixel, with alpha fixed at 255, so the colour on screen doesn't depend on what
    // lies behind. The encoder writes to a file, so the bytes take a detour through the scratch
    // path; a failed encoding gives an empty vector.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 64 * 64; ++i)
        rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
    if (!mk::encodePNG(scratch, 64, 64, rgba.data(), true, false)) return {};
    const std::string text = readText(scratch);
    std::filesystem::remove(scratch);
    return {text.begin(), text.end()};
}

// Writes the chosen title into the store by hand, so these tests need no feed and decide for
// themselves which picture path the pop-up reads.
class StoredPictureTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        m_game.launch();
        store().setStringForKey("APPP_TO_SHOW_NAME", "Cake Shop");
        store().setStringForKey("APPP_TO_SHOW_URL", "https://games.example.com/cake-shop");
        store().setStringForKey("APPP_TO_SHOW_PROMO", "Bake them all!");
    }
    // Pop-ups still up are removed first, because a return while one is showing gives back the old
    // one, with the old picture.
    ShowCrossPromo* showWithPicture(const std::string& path) {
        store().setStringForKey("APPP_TO_SHOW_IMAGE_BUFFER", path);
        for (ShowCrossPromo* old : popups())
            old->removeFromParent();
        return returnAndWaitForPopup();
    }
    std::string scratch() { return m_game.engine().dataFolder() + "/scratch.png"; }
};

// Picture numbers come round again, so the same path can hold different pictures over time. A
// texture remembered by its path would still show red after the blue file is stored.
TEST_F(StoredPictureTest, AReusedNameShowsTheNewPicture) {
    const std::string path = mk::files::writablePath() + "img7.png";
    const mk::Color4B red{230, 30, 40, 255}, blue{30, 60, 220, 255};
    ASSERT_TRUE(storePromoPicture(plainPng(scratch(), red), path));
    ShowCrossPromo* first = showWithPicture(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getPicture(), nullptr);
    EXPECT_TRUE(mk::test::colourNearRGB(screenAt(pictureCentre(first)), red, 8));

    ASSERT_TRUE(storePromoPicture(plainPng(scratch(), blue), path));
    ShowCrossPromo* second = showWithPicture(path);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->getPicture(), nullptr);
    EXPECT_TRUE(mk::test::colourNearRGB(screenAt(pictureCentre(second)), blue, 8));
}

// The path comes from the store, so the pop-up must judge it before loading. The files written for
// the refused paths hold a good PNG, which means the refusal rests on the path and not on
// unreadable contents.
TEST_F(StoredPictureTest, OnlyTheFeedClientsOwnPicturesAreLoaded) {
    const std::vector<char> png = plainPng(scratch(), {200, 200, 30, 255});
    const std::string folder = mk::files::writablePath();
    const std::string data = m_game.engine().dataFolder();
    const std::string refused[] = {
        "cp_popup_bg.png",        // an asset
        data + "/outside.png",    // beside the writable folder
        folder + "img0007.png",   // not a name the client makes
        folder + "img501.png",    // out of its numbers
        folder + "img7.png.part", // a download not yet in place
        folder + "IMG7.png",      folder + "../files/img7.png", folder + "sub/img7.png",
    };
    std::filesystem::create_directories(folder + "sub");
    for (const std::string& path : refused) {
        // The asset name is relative and gets no file of its own; the absolute paths get the good
        // picture.
        if (path.front() == '/')
            std::ofstream(path, std::ios::binary).write(png.data(), png.size());
        SCOPED_TRACE(path);
        ShowCrossPromo* popup = showWithPicture(path);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getChildrenCount(), 0u);
    }
    // The same picture under a name of its own is shown.
    ASSERT_TRUE(storePromoPicture(png, folder + "img500.png"));
    ShowCrossPromo* shown = showWithPicture(folder + "img500.png");
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->getPicture(), nullptr);
}

} // namespace
} // namespace promo_test
