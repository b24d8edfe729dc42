#pragma once

// The game against the development promotion server on loopback: a headless
// game, a server with its own catalogue and painted pictures in the game's
// temporary data folder, and the host's side played by the test.

#include "engine/base/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MessageBridge.h"
#include "engine/services/SettingsStore.h"
#include "promo/PromoAddress.h"
#include "promo/ShowCrossPromo.h"
#include "tests/support/GameHarness.h"
#include "tests/support/HostTexts.h"

#include "PromoCatalogue.h"
#include "PromoPictures.h"
#include "PromoServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace promo_test {

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(readText(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::string sampleCatalogue() {
    return readText(std::string(MK_SOURCE_DIR) + "/tools/promo-server/sample/catalogue.txt");
}

// The device facts as a host stores them; each value needs encoding in a query.
struct DeviceFacts {
    std::string uuid = "0b1c2d3e-4f50-4617-a829-3a4b5c6d7e8f";
    std::string deviceName = "Tab S9+ & Co=1";
    std::string versionName = "14 (beta #2)";
    std::string currentDate = "2026/12/24";
    std::string packageName = "salon.makeover.game";
};

class PromoSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok());
        m_serverDir = m_game.engine().dataFolder() + "/server";
        std::filesystem::create_directories(m_serverDir + "/pictures");
        auto settings = mk::HttpSettings::defaults();
        settings.connectTimeoutMs = 2000;
        settings.totalTimeoutMs = 3000;
        mk::HttpClient::instance().setSettings(settings);
    }
    void TearDown() override {
        m_game.shutdown();
        m_server.reset();
        mk::HttpClient::instance().setSettings(mk::HttpSettings::defaults());
        resetPromoServerUrl();
    }

    // Starts (or restarts) the server with this catalogue and mode and points
    // the game at it.
    void serve(const std::string& catalogue, promo::ServeMode mode = promo::ServeMode::Normal) {
        m_server.reset();
        std::ofstream(m_serverDir + "/catalogue.txt", std::ios::trunc) << catalogue;
        std::vector<std::string> problems;
        for (const promo::Title& t : promo::parseCatalogue(catalogue, problems))
            ASSERT_TRUE(
                promo::writeSamplePicture(m_serverDir + "/pictures/" + t.picture, t.name, 128));
        promo::ServerConfig config;
        config.port = 0;
        config.root = m_serverDir;
        config.requestLogPath = requestLogPath();
        config.mode = mode;
        config.slowDelay = std::chrono::seconds(40);
        config.print = [](const std::string&) {};
        m_server = std::make_unique<promo::PromoServer>(config);
        ASSERT_TRUE(m_server->start());
        setPromoServerUrl(m_server->baseUrl());
    }
    void serveSample(promo::ServeMode mode = promo::ServeMode::Normal) {
        serve(sampleCatalogue(), mode);
    }

    std::string requestLogPath() const { return m_serverDir + "/requests.log"; }
    std::vector<std::string> requests() const { return readLines(requestLogPath()); }

    // Plays the host: stores the device facts and answers the game's question.
    void answerDeviceFacts(const DeviceFacts& facts = {}) {
        auto& s = store();
        s.setStringForKey("UUID", facts.uuid);
        s.setStringForKey("DEVICE_NAME", facts.deviceName);
        s.setStringForKey("VERSION_NAME", facts.versionName);
        s.setStringForKey("CURRENT_DATE", facts.currentDate);
        s.setStringForKey("PACKAGE_NAME", facts.packageName);
        mk::MessageBridge::instance().sendToGame(
            mk::test::hostText(host_message::kGetInformationOfDevice) +
            ",\"calling_method_params\":{}}");
    }

    // Frames until `done` holds or `seconds` of real time have passed; the
    // game's clock advances 1/60 s a frame meanwhile.
    bool pumpUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            mk::HttpClient::instance().waitForCompletion(std::chrono::milliseconds(10));
            m_game.step(1);
        }
        return true;
    }
    // Frames until no request is in flight.
    bool pumpUntilQuiet(double seconds = 5) {
        return pumpUntil([] { return mk::HttpClient::instance().pendingCount() == 0; }, seconds);
    }

    // Launch, the host's answer, the feed and the first picture.
    void launchAndFetch() {
        m_game.launch();
        answerDeviceFacts();
        ASSERT_TRUE(pumpUntil([this] { return !picturePath().empty(); }));
        ASSERT_TRUE(pumpUntilQuiet());
    }

    std::string picturePath() { return store().getStringForKey("APPP_TO_SHOW_IMAGE_BUFFER"); }

    // The pop-ups on the running scene, oldest first.
    std::vector<ShowCrossPromo*> popups() const {
        std::vector<ShowCrossPromo*> found;
        if (mk::Scene* scene = m_game.runningScene())
            for (mk::Node* child : scene->getChildren())
                if (auto* p = dynamic_cast<ShowCrossPromo*>(child)) found.push_back(p);
        return found;
    }

    // Background, foreground and the 5 s until the pop-up, then its slide-in.
    ShowCrossPromo* returnAndWaitForPopup() {
        m_game.background();
        m_game.foreground();
        m_game.advance(5.0);
        m_game.step(1);
        m_game.advance(0.7);
        auto shown = popups();
        return shown.empty() ? nullptr : shown.back();
    }

    // A node's point as the touch screen reports it (origin top left).
    mk::Vec2 viewPoint(mk::Node* node) {
        const mk::Size s = node->getContentSize();
        const mk::Vec2 world = node->convertToWorldSpace(mk::Vec2(s.width / 2, s.height / 2));
        return mk::Vec2(world.x, static_cast<float>(m_game.engine().height()) - world.y);
    }

    mk::SettingsStore& store() { return m_game.settings(); }

    mk::test::GameHarness m_game{768, 1024};
    std::string m_serverDir;
    std::unique_ptr<promo::PromoServer> m_server; // stops before the data folder goes
};

} // namespace promo_test
