/*
 * Runs the promotion feed client against a local test server and checks what ends up in the
 * settings store, in the writable folder and in the server's request log. A launch, followed by
 * the host's answer about the device, triggers the feed request; the client stores four "$"-joined
 * lists, chooses one title from them, and fetches that title's picture. Tests therefore choose
 * what the server serves before launching, and wait until the network is quiet before reading
 * results. Damaged feeds, damaged pictures and uneven lists each get their own cases.
 */
#include "promo/DetailForCrossPromotion.h"

#include "PromoTestSupport.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "menu/MainMenuScene.h"
#include "promo/splitstring.h"
#include "tests/support/LogCapture.h"

#include <set>

namespace promo_test {
namespace {

using Lines = std::vector<std::string>;

// The two arrays run in parallel: index k names the same field in the stored lists and in the
// chosen title, with 0 for the name.
const char* const kListKeys[4] = {"cp_app_name", "cp_app_url", "cp_app_promo", "cp_app_image_url"};
const char* const kShowKeys[4] = {"APPP_TO_SHOW_NAME", "APPP_TO_SHOW_URL", "APPP_TO_SHOW_PROMO",
                                  "APPP_TO_SHOW_IMAGE_URL"};

// Builds the expected stored string from one field of the titles, picked by member pointer. Names
// "A" and "B" give "A$B"; with the prefix "p/" they give "p/A$p/B".
std::string join(const std::vector<promo::Title>& titles, std::string promo::Title::*field,
                 const std::string& prefix = "") {
    std::string out;
    for (const promo::Title& t : titles)
        out += (out.empty() ? "" : "$") + prefix + t.*field;
    return out;
}

class FeedClientTest : public PromoSession {
protected:
    // The stored lists, split.
    std::vector<std::string> list(int k) {
        // Uses the game's own splitter, so the entries counted here are the ones the client would
        // see.
        return splitstring().androidSpliteString(store().getStringForKey(kListKeys[k]));
    }
    // A feed client of its own picks `times` titles in a row from the stored
    // lists; `check` looks at each pick.
    void pickRepeatedly(int times, const std::function<void()>& check) {
        // A separate client lets a test pick again and again without new feed requests.
        mk::RefPtr<DetailForCrossPromotion> client(DetailForCrossPromotion::create());
        ASSERT_NE(client.get(), nullptr);
        for (int pick = 0; pick < times; ++pick) {
            client->setNextItemtoShow();
            // Runs straight after the pick, before any waiting, so the check relies on the chosen
            // title being stored synchronously.
            check();
        }
        // Waits for picture downloads started by the picks while the client is still alive; it is
        // released when this function returns.
        ASSERT_TRUE(pumpUntilQuiet());
    }
    // The chosen title is one whole game of the stored lists: the first of its
    // name, with that game's url, text and picture address.
    void expectChosenTitleIsOneGame() {
        const std::string name = store().getStringForKey(kShowKeys[0]);
        const auto names = list(0);
        std::size_t i = 0;
        // Stops at the first matching name, and that index is then used in the other three lists.
        // With duplicate names, only the first game's data is accepted.
        while (i < names.size() && names[i] != name)
            ++i;
        ASSERT_LT(i, names.size()) << name;
        for (int k = 1; k < 4; ++k) {
            const auto entries = list(k);
            ASSERT_LT(i, entries.size()) << kListKeys[k];
            EXPECT_EQ(store().getStringForKey(kShowKeys[k]), entries[i]) << kShowKeys[k];
        }
    }
};

TEST_F(FeedClientTest, TheFeedIsStoredATitleChosenAndItsPictureSaved) {
    serveSample();
    launchAndFetch();

    const auto& titles = m_server->titles();
    const std::string pictures = m_server->baseUrl() + "pictures/";
    EXPECT_EQ(store().getStringForKey("cp_app_name"), join(titles, &promo::Title::name));
    EXPECT_EQ(store().getStringForKey("cp_app_url"), join(titles, &promo::Title::url));
    EXPECT_EQ(store().getStringForKey("cp_app_promo"), join(titles, &promo::Title::promotext));
    EXPECT_EQ(store().getStringForKey("cp_app_image_url"),
              join(titles, &promo::Title::picture, pictures));
    expectChosenTitleIsOneGame();

    // The feed's query is fixed by the build and sent as it stands; then the
    // chosen title's picture.
    const Lines asked = requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "/cpp.php?user_id=5f3c9a12-7b4e-4d21-9c8a-31e6b7d0a4f2&device_name=iPad&"
                        "os_version=6.0&ratina=YES&current_date=2014/09/26&session_length=%28null"
                        "%29&bundle_id=salon.makeover.game&platform=Android&brand_id=MKS");
    const std::string chosenImage = store().getStringForKey("APPP_TO_SHOW_IMAGE_URL");
    // Compares file names: the stored address without the server's base leaves "pictures/x.png",
    // and the part after the last slash of the request is "x.png", so both sides become
    // "/pictures/x.png".
    EXPECT_EQ("/pictures/" + asked[1].substr(asked[1].rfind('/') + 1),
              "/" + chosenImage.substr(m_server->baseUrl().size()));

    // The picture sits in the writable folder under "img<N>.png", whole.
    const std::string path = picturePath();
    const std::string folder = mk::files::writablePath();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(path.rfind(folder + "img", 0), 0u) << path;
    mk::Image saved;
    ASSERT_TRUE(saved.initWithFile(path));
    EXPECT_EQ(saved.width(), 128);
    EXPECT_EQ(saved.height(), 128);
    // Catches temporary files that a finished download should have renamed or removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().extension(), ".png") << "left behind: " << entry.path();
}

TEST_F(FeedClientTest, OneFeedARunWhateverTheMenuOrTheHostDoes) {
    serveSample();
    launchAndFetch();
    const std::size_t asked = requests().size();

    // The host answers again, and a second main menu is built: neither asks
    // the server again.
    answerDeviceFacts();
    mk::Director::getInstance()->replaceScene(MainMenuScene::scene());
    answerDeviceFacts();
    m_game.advance(1);
    ASSERT_TRUE(pumpUntilQuiet());
    EXPECT_EQ(requests().size(), asked);

    // The next run fetches it again.
    m_game.relaunch();
    answerDeviceFacts();
    // The request log carries on across the relaunch, so the new run's feed request is entry
    // number "asked". Waiting for two more covers the feed and its picture.
    ASSERT_TRUE(pumpUntil([&] { return requests().size() >= asked + 2; }));
    EXPECT_EQ(requests()[asked].rfind("/cpp.php?", 0), 0u);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The last field is a piece of text that the log must contain.
struct BadFeed {
    const char* name;
    promo::ServeMode mode;
    const char* logged;
};

class BadFeedTest : public FeedClientTest, public ::testing::WithParamInterface<BadFeed> {};

// Launches without answering the device facts, which holds the feed request back until the old
// values have been planted. Each key gets its own text, so a value written under the wrong key
// would show.
TEST_P(BadFeedTest, LeavesWhatWasStoredAndFetchesNoPicture) {
    mk::test::LogCapture log;
    serveSample(GetParam().mode);
    m_game.launch();
    for (int k = 0; k < 4; ++k) {
        store().setStringForKey(kListKeys[k], std::string("old list ") + kListKeys[k]);
        store().setStringForKey(kShowKeys[k], std::string("old pick ") + kShowKeys[k]);
    }
    answerDeviceFacts();
    // Waiting for quiet alone could succeed before the request has even been sent, so the first
    // wait makes sure it has arrived.
    ASSERT_TRUE(pumpUntil([this] { return !requests().empty(); }));
    ASSERT_TRUE(pumpUntilQuiet());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(store().getStringForKey(kListKeys[k]), std::string("old list ") + kListKeys[k]);
        EXPECT_EQ(store().getStringForKey(kShowKeys[k]), std::string("old pick ") + kShowKeys[k]);
    }
    EXPECT_EQ(picturePath(), "");
    // One request is the feed itself; a second would be a picture fetched for a title that was not
    // stored.
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_TRUE(log.contains(GetParam().logged)) << ::testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, BadFeedTest,
    ::testing::Values(BadFeed{"empty", promo::ServeMode::EmptyFeed, "no game to store"},
                      BadFeed{"notXml", promo::ServeMode::NotXml, "not an XML document"},
                      BadFeed{"huge", promo::ServeMode::HugeFeed, "over the limit of 262144"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedClientTest, GamesWithADollarInAFieldAreLeftOutOfTheLists) {
    serveSample(promo::ServeMode::DollarInField);
    launchAndFetch();
    // The server puts "$" into the first title's name and the last one's text.
    std::vector<promo::Title> kept(m_server->titles().begin() + 1, m_server->titles().end() - 1);
    EXPECT_EQ(store().getStringForKey("cp_app_name"), join(kept, &promo::Title::name));
    EXPECT_EQ(store().getStringForKey("cp_app_promo"), join(kept, &promo::Title::promotext));
    EXPECT_EQ(store().getStringForKey("cp_app_url"), join(kept, &promo::Title::url));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(list(k).size(), kept.size()) << kListKeys[k];
    expectChosenTitleIsOneGame();
}

TEST_F(FeedClientTest, OfTwoGamesWithOneNameTheFirstIsAlwaysTaken) {
    serve("Twin Salon\thttps://games.example.com/first\tThe first one\ttwin-a.png\n"
          "Other Game\thttps://games.example.com/other\tSomething else\tother.png\n"
          "Twin Salon\thttps://games.example.com/second\tThe second one\ttwin-b.png\n");
    launchAndFetch();
    std::set<std::string> urls;
    // A pick that lands on the third game still resolves to the first one's data, because the
    // lookup goes by name. The second address must therefore be missing from the set, while the
    // other game has to turn up at least once in 24 picks.
    pickRepeatedly(24, [&] {
        const std::string name = store().getStringForKey("APPP_TO_SHOW_NAME");
        const std::string url = store().getStringForKey("APPP_TO_SHOW_URL");
        urls.insert(url);
        if (name == "Twin Salon") {
            EXPECT_EQ(url, "https://games.example.com/first");
            EXPECT_EQ(store().getStringForKey("APPP_TO_SHOW_PROMO"), "The first one");
        }
    });
    EXPECT_EQ(urls, (std::set<std::string>{"https://games.example.com/first",
                                           "https://games.example.com/other"}));
}

TEST_F(FeedClientTest, StoredListsOfDifferentLengthsPairOnlyWholeGames) {
    // Lists an older feed with a "$" inside a name left behind: the names have
    // one entry more than the rest.
    m_game.launch();
    // Splits into four names, "Big ", "ale", "Pet Spa Day" and "Cake Shop", against three entries
    // in each other list. Only indexes 0 to 2 exist in all four, so the last name cannot be
    // chosen.
    store().setStringForKey("cp_app_name", "Big $ale$Pet Spa Day$Cake Shop");
    store().setStringForKey("cp_app_url", "https://a.example/sale$https://a.example/pet$"
                                          "https://a.example/cake");
    store().setStringForKey("cp_app_promo", "Sale!$Pets!$Cakes!");
    store().setStringForKey("cp_app_image_url", "http://127.0.0.1:9/a.png$"
                                                "http://127.0.0.1:9/b.png$"
                                                "http://127.0.0.1:9/c.png");
    std::set<std::string> names;
    pickRepeatedly(30, [&] {
        names.insert(store().getStringForKey("APPP_TO_SHOW_NAME"));
        expectChosenTitleIsOneGame();
    });
    // "Cake Shop" has no url, text or picture of its own: never shown.
    EXPECT_EQ(names, (std::set<std::string>{"Big ", "ale", "Pet Spa Day"}));
}

struct BadPicture {
    const char* name;
    promo::ServeMode mode;
};

class BadPictureTest : public FeedClientTest, public ::testing::WithParamInterface<BadPicture> {};

// The title stays chosen and its picture path stays stored, but no file may exist there. An empty
// folder also rules out a half-written download under another name.
TEST_P(BadPictureTest, LeavesNoPictureUnderTheStoredName) {
    serveSample(GetParam().mode);
    launchAndFetch();
    const std::string path = picturePath();
    EXPECT_EQ(path.rfind(mk::files::writablePath() + "img", 0), 0u) << path;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_empty(mk::files::writablePath()));

    // The pop-up has nothing to show.
    ShowCrossPromo* popup = returnAndWaitForPopup();
    ASSERT_NE(popup, nullptr);
    // The pop-up object is still created; having no children is how it shows nothing.
    EXPECT_EQ(popup->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BadPictureTest,
                         ::testing::Values(BadPicture{"notPng", promo::ServeMode::PictureNotPng},
                                           BadPicture{"wide", promo::ServeMode::WidePicture}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace promo_test
