#pragma once

#include "host/common/HostBridge.h"
#include "host/common/HostServicesAddress.h"
#include "host/common/HostServicesDevice.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mk {
class SettingsStore;
}

namespace host {

// One game-to-host message and what the host made of it.
struct HostEvent {
    std::string name;
    HostParams params;
    std::string outcome; // "recorded", "saved <path>", "opened <url>", "refused: <why>", ...
};

// The host side of the message bridge: answers every message the game sends.
//   "saveInPhotoGallery"      copies "file_name" from the writable folder into the gallery
//   "openCrossPromoteApp"     opens "appURL" (http/https only)
//   "calMoreGame"             opens the more-games page (the promotion server's root)
//   "getInformationOfDevice"  stores the device facts, then answers the game
//   everything else           recorded as an event (advertising, analytics, notifications)
// Headless, addresses are only logged; on the desktop they go to xdg-open.
//
// Main thread only; the game's texts arrive through mk::MessageBridge.
class HostServices {
public:
    enum class Mode { Headless, Desktop };

    HostServices(mk::SettingsStore& settings, std::string writableFolder, std::string galleryFolder,
                 std::string hostLogPath, std::string promoUrl, Mode mode = Mode::Headless);
    ~HostServices(); // detaches
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    // Makes this object the bridge's host (every text the game sends comes to
    // handleGameMessage) or stops being it.
    void attach();
    void detach();

    // One game-to-host text, as sent.
    void handleGameMessage(const std::string& json);
    // A host-to-game text (the script's `host TEXT`), handed to the game now;
    // the callback it names runs one frame later.
    void deliverToGame(const std::string& json);

    const std::vector<HostEvent>& events() const { return m_events; }
    std::vector<std::string> eventNames() const;

    // For tests and repeatable runs.
    void setDeviceFacts(DeviceFacts facts) { m_facts = std::move(facts); }
    void setClock(std::function<std::time_t()> now) { m_now = std::move(now); }
    void setSessionClock(std::function<long()> seconds) { m_sessionSeconds = std::move(seconds); }
    // Replaces how an accepted address is opened (after the address check).
    void setOpener(std::function<bool(const std::string&)> opener) { m_opener = std::move(opener); }

    const std::string& galleryFolder() const { return m_gallery; }

private:
    std::string saveInPhotoGallery(const HostMessage& m);
    std::string openAddress(const std::string& url);
    std::string answerDeviceFacts();

    mk::SettingsStore& m_settings;
    std::string m_writable;
    std::string m_gallery;
    std::string m_promoUrl;
    Mode m_mode;
    HostLog m_log;
    AddressOpener m_xdgOpen;
    std::optional<DeviceFacts> m_facts; // gathered at the first question unless set
    std::function<std::time_t()> m_now;
    std::function<long()> m_sessionSeconds;
    std::function<bool(const std::string&)> m_opener;
    std::vector<HostEvent> m_events;
    bool m_attached = false;
};

// Where gallery pictures go without `--gallery`: headless, <data folder>/gallery;
// on the desktop the user's pictures folder ($XDG_PICTURES_DIR or ~/Pictures).
std::string defaultGalleryFolder(HostServices::Mode mode, const std::string& dataFolder);

} // namespace host
