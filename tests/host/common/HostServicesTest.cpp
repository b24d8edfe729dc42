#include "host/common/HostServices.h"
#include "tests/support/HostTexts.h"

#include "engine/scene/Director.h"
#include "engine/services/MessageBridge.h"
#include "engine/services/SettingsStore.h"
#include "tests/engine/services/ServicesTestUtil.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace host {
namespace {

using mk::test::LogCapture;
using mk::test::readText;
using mk::test::TempDir;
using mk::test::writeText;

class HostServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_dir.file("files"));
        m_store = std::make_unique<mk::SettingsStore>(m_dir.path());
        m_host =
            std::make_unique<HostServices>(*m_store, m_dir.file("files"), m_dir.file("gallery"),
                                           m_dir.file("host.log"), "http://127.0.0.1:8765/");
        m_host->setOpener([this](const std::string& url) {
            m_opened.push_back(url);
            return true;
        });
        m_host->setClock([] { return std::time_t(1411732800); }); // 2014-09-26 12:00 UTC
        m_host->setSessionClock([] { return 42L; });
        mk::MessageBridge::instance().reset();
        mk::MessageBridge::instance().setGameReceiver(
            [this](const std::string& t) { m_toGame.push_back(t); });
        m_host->attach();
    }
    void TearDown() override {
        m_host.reset();
        mk::MessageBridge::instance().reset();
    }
    void send(const std::string& json) { mk::MessageBridge::instance().sendToHost(json); }

    TempDir m_dir;
    std::unique_ptr<mk::SettingsStore> m_store;
    std::unique_ptr<HostServices> m_host;
    std::vector<std::string> m_opened;
    std::vector<std::string> m_toGame;
};

TEST_F(HostServicesTest, TheHostLogHoldsEveryTextAsSentOneALine) {
    const std::vector<std::string> sent = {
        mk::test::hostText(host_message::kStartFlurry) +
            R"(,"calling_method_params":{"screenName":"Main Menu"}})",
        mk::test::hostText(host_message::kShowCharBoast) + R"(})",
        R"(not json at all)",
        mk::test::hostText(host_message::kFinishFlurry) +
            R"(,"calling_method_params":{"screenName":"Spa  Screen"}})",
    };
    LogCapture logs;
    for (const auto& s : sent)
        send(s);
    std::string expected;
    for (const auto& s : sent)
        expected += s + "\n";
    EXPECT_EQ(readText(m_dir.file("host.log")), expected);
    EXPECT_TRUE(logs.contains("unreadable message"));
    EXPECT_EQ(m_host->eventNames(),
              (std::vector<std::string>{host_message::kStartFlurry, host_message::kShowCharBoast,
                                        host_message::kFinishFlurry}));
    EXPECT_EQ(m_host->events()[2].params, (HostParams{{"screenName", "Spa  Screen"}}));
    EXPECT_EQ(m_host->events()[0].outcome, "recorded");
}

TEST_F(HostServicesTest, SaveInPhotoGalleryCopiesTheNamedPicture) {
    writeText(m_dir.file("files/screen_shot_1.png"), "png bytes");
    const std::string message =
        mk::test::hostText(host_message::kSaveInPhotoGallery) +
        R"(,"calling_method_params":)"
        R"({"width":"768","height":"1024","file_name":"screen_shot_1.png"}})";
    send(message);
    // The same picture offered again (a run stopped before it heard of the
    // copy) is there already; another picture of that name goes beside it.
    send(message);
    writeText(m_dir.file("files/screen_shot_1.png"), "other png bytes");
    send(message);
    EXPECT_EQ(readText(m_dir.file("gallery/screen_shot_1.png")), "png bytes");
    EXPECT_EQ(readText(m_dir.file("gallery/screen_shot_1 (2).png")), "other png bytes");
    ASSERT_EQ(m_host->events().size(), 3u);
    EXPECT_EQ(m_host->events()[1].outcome, "saved " + m_dir.file("gallery/screen_shot_1.png"));
    EXPECT_EQ(m_host->events()[2].outcome, "saved " + m_dir.file("gallery/screen_shot_1 (2).png"));
    EXPECT_EQ(m_toGame, std::vector<std::string>{}) << "a picture saved is not answered";
}

TEST_F(HostServicesTest, SaveInPhotoGalleryRefusesAPathWithALogLine) {
    writeText(m_dir.file("settings.txt"), "secret");
    LogCapture logs;
    send(mk::test::hostText(host_message::kSaveInPhotoGallery) +
         R"(,"calling_method_params":)"
         R"({"file_name":"../settings.txt"}})");
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("gallery/settings.txt")));
    EXPECT_TRUE(!std::filesystem::exists(m_dir.file("gallery")) ||
                std::filesystem::is_empty(m_dir.file("gallery")));
    EXPECT_TRUE(logs.contains("not saved in the gallery: name holds a folder"));
    EXPECT_EQ(m_host->events().back().outcome, "refused: name holds a folder");
    // The game is told, so that the player is.
    EXPECT_EQ(m_toGame,
              (std::vector<std::string>{mk::test::hostText(host_message::kSaveInPhotoGallery) +
                                        R"(,"calling_method_params":)"
                                        R"({"file_name":"../settings.txt","saved":"false",)"
                                        R"("reason":"name holds a folder"}})"}));
}

TEST_F(HostServicesTest, AddressesAreOpenedOnlyWhenTheyPassThePolicy) {
    LogCapture logs;
    send(mk::test::hostText(host_message::kOpenCrossPromoteApp) +
         R"(,"calling_method_params":)"
         R"({"appURL":"https://games.example.com/nails"}})");
    send(mk::test::hostText(host_message::kOpenCrossPromoteApp) +
         R"(,"calling_method_params":)"
         R"({"appURL":"file:///etc/passwd"}})");
    send(mk::test::hostText(host_message::kOpenCrossPromoteApp) +
         R"(,"calling_method_params":{}})");
    send(mk::test::hostText(host_message::kCalMoreGame) + R"(})");
    EXPECT_EQ(m_opened, (std::vector<std::string>{"https://games.example.com/nails",
                                                  "http://127.0.0.1:8765/"}));
    EXPECT_TRUE(logs.contains("refused to open \"file:///etc/passwd\""));
    EXPECT_TRUE(logs.contains("refused to open \"\""));
}

TEST_F(HostServicesTest, HeadlessOpeningIsALogLine) {
    HostServices headless(*m_store, m_dir.file("files"), m_dir.file("gallery"), "",
                          "http://127.0.0.1:8765/");
    LogCapture logs;
    headless.handleGameMessage(mk::test::hostText(host_message::kCalMoreGame) + R"(})");
    EXPECT_TRUE(logs.contains("would open http://127.0.0.1:8765/"));
    EXPECT_EQ(headless.events().back().outcome, "opened http://127.0.0.1:8765/");
}

TEST_F(HostServicesTest, DeviceFactsAreStoredAndThenTheGameIsAnswered) {
    send(mk::test::hostText(host_message::kGetInformationOfDevice) + R"(})");
    const std::string uuid = m_store->getStringForKey("UUID");
    EXPECT_TRUE(isInstallationId(uuid)) << uuid;
    EXPECT_EQ(m_store->getStringForKey("DEVICE_NAME"), "Headless");
    EXPECT_EQ(m_store->getStringForKey("VERSION_NAME"), "1.0");
    EXPECT_EQ(m_store->getStringForKey("IS_RATINA"), "NO");
    EXPECT_EQ(m_store->getStringForKey("CURRENT_DATE"), formatDate(1411732800));
    EXPECT_EQ(m_store->getStringForKey("SESSION_LENGTH"), "42");
    EXPECT_FALSE(m_store->getStringForKey("PACKAGE_NAME").empty());
    ASSERT_EQ(m_toGame.size(), 1u);
    std::string error;
    auto answer = parseHostMessage(m_toGame[0], error);
    ASSERT_TRUE(answer) << error;
    EXPECT_EQ(answer->name, host_message::kGetInformationOfDevice);
    EXPECT_EQ(answer->param("UUID"), uuid);

    // The same installation keeps its identifier, also after a restart.
    send(mk::test::hostText(host_message::kGetInformationOfDevice) + R"(})");
    EXPECT_EQ(m_store->getStringForKey("UUID"), uuid);
    m_host.reset();
    m_store.reset();
    mk::SettingsStore again(m_dir.path());
    EXPECT_EQ(again.getStringForKey("UUID"), uuid);
    HostServices later(again, m_dir.file("files"), m_dir.file("gallery"), "", "");
    later.handleGameMessage(mk::test::hostText(host_message::kGetInformationOfDevice) + R"(})");
    EXPECT_EQ(again.getStringForKey("UUID"), uuid);
}

TEST_F(HostServicesTest, AMalformedStoredIdIsReplaced) {
    m_store->setStringForKey("UUID", "not-an-id");
    send(mk::test::hostText(host_message::kGetInformationOfDevice) + R"(})");
    EXPECT_TRUE(isInstallationId(m_store->getStringForKey("UUID")));
}

TEST_F(HostServicesTest, HostTextsReachTheGame) {
    m_host->deliverToGame(mk::test::hostText(host_message::kGetInformationOfDevice) + R"(})");
    EXPECT_EQ(m_toGame, (std::vector<std::string>{
                            mk::test::hostText(host_message::kGetInformationOfDevice) + R"(})"}));
}

TEST(HostBridgeText, GameMessagesAreCompactAndAsciiEscaped) {
    EXPECT_EQ(
        buildGameMessage(host_message::kGetInformationOfDevice, {{"DEVICE_NAME", "Caf\xc3\xa9"}}),
        mk::test::hostText(host_message::kGetInformationOfDevice) +
            R"(,"calling_method_params":)"
            R"({"DEVICE_NAME":"Caf\u00E9"}})");
}

TEST(HostBridgeText, ParsingKeepsParameterOrderAndRefusesOtherShapes) {
    std::string error;
    auto m =
        parseHostMessage(mk::test::hostText(host_message::kSaveInPhotoGallery) +
                             R"(,"calling_method_params":{"width":"768","height":"1024","n":5}})",
                         error);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->params, (HostParams{{"width", "768"}, {"height", "1024"}, {"n", "5"}}));
    EXPECT_FALSE(parseHostMessage("[1,2]", error));
    EXPECT_FALSE(parseHostMessage(R"({"calling_method_name":7})", error));
    EXPECT_FALSE(parseHostMessage("{\"calling_method_name\":", error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}

} // namespace
} // namespace host

namespace host {
namespace {

TEST(HostServicesRetina, FollowsTheSurfaceTheGameRunsOn) {
    TempDir dir;
    mk::SettingsStore store(dir.path());
    auto* director = mk::Director::getInstance();
    const mk::Size old = director->getFrameSize();
    HostServices host(store, dir.path(), dir.file("gallery"), "", "");
    director->setFrameSize(1536, 2048); // the surface arrives after the host is made
    host.handleGameMessage(mk::test::hostText(host_message::kGetInformationOfDevice) + R"(})");
    EXPECT_EQ(store.getStringForKey("IS_RATINA"), "YES");
    director->setFrameSize(old.width, old.height);
}

} // namespace
} // namespace host
