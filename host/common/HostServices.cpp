/*
 * Carries out what the game asks of its host and keeps a record of each request that could be
 * read. A text arrives through the sink set on the message bridge, is logged, parsed and matched
 * by name; the chosen branch yields an outcome string, which is stored with the message as an
 * event. Replies go back over the same bridge. The clocks, the opener and the device facts are
 * replaceable members, so a run can be made to repeat. The object has to outlive its attachment,
 * since the bridge holds a callback into it.
 */
#include "host/common/HostServices.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/MessageBridge.h"
#include "engine/services/SettingsStore.h"
#include "host/common/HostServicesGallery.h"

#include <chrono>
#include <cstdlib>

namespace host {

HostServices::HostServices(mk::SettingsStore& settings, std::string writableFolder,
                           std::string galleryFolder, std::string hostLogPath, std::string promoUrl,
                           Mode mode)
    : m_settings(settings), m_writable(std::move(writableFolder)),
      m_gallery(std::move(galleryFolder)), m_promoUrl(std::move(promoUrl)), m_mode(mode),
      m_log(hostLogPath) {
    const bool headless = mode == Mode::Headless;
    m_now = [] { return std::time(nullptr); };
    auto start = std::chrono::steady_clock::now();
    // Counts from construction on the steady clock, so setting the system time does not change it.
    // The cast drops fractions: 59.9 seconds are reported as 59.
    m_sessionSeconds = [start] {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
    };
    if (headless) {
        m_opener = [](const std::string& url) {
            mk::log("host: would open %s", url.c_str());
            return true;
        };
    } else {
        m_opener = [this](const std::string& url) { return m_xdgOpen.open(url); };
    }
}

HostServices::~HostServices() {
    detach();
}

void HostServices::attach() {
    sweepGallery(m_gallery);
    mk::MessageBridge::instance().setHostSink(
        [this](const std::string& json) { handleGameMessage(json); });
    m_attached = true;
}

void HostServices::detach() {
    // Without this test, destroying an object that was never attached would clear a sink set by
    // another one.
    if (!m_attached) return;
    mk::MessageBridge::instance().setHostSink({});
    m_attached = false;
}

void HostServices::deliverToGame(const std::string& json) {
    mk::MessageBridge::instance().sendToGame(json);
}

std::vector<std::string> HostServices::eventNames() const {
    std::vector<std::string> names;
    for (const auto& e : m_events)
        names.push_back(e.name);
    return names;
}

void HostServices::handleGameMessage(const std::string& json) {
    // Logged before parsing, so a text that cannot be read is still handed to the log even though
    // it makes no event.
    m_log.write(json);
    std::string error;
    std::optional<HostMessage> m = parseHostMessage(json, error);
    if (!m) {
        mk::log("host: unreadable message (%s): %s", error.c_str(), json.c_str());
        return;
    }
    std::string outcome;
    if (m->name == "saveInPhotoGallery") {
        outcome = saveInPhotoGallery(*m);
    } else if (m->name == "openCrossPromoteApp") {
        outcome = openAddress(m->param("appURL"));
    } else if (m->name == "calMoreGame") {
        outcome = openAddress(m_promoUrl);
    } else if (m->name == "getInformationOfDevice") {
        outcome = answerDeviceFacts();
    } else {
        // The list only decides the wording of the outcome and whether a line is logged; an event
        // is stored either way, with its name and parameters.
        static const char* const kEvents[] = {
            "startFlurry",
            "finishFlurry",
            "hideAdmob",
            "callAdmobIntersitial",
            "calladmob",
            "callLeadBoltDirectDeal",
            "callLeadBoltDialog",
            "callExchnager",
            "showCharBoast",
            "stopSessionIfapplicationInBackGround",
            "removeNotificationBatch",
        };
        bool known = false;
        for (const char* e : kEvents)
            known = known || m->name == e;
        outcome = known ? "recorded" : "unknown message";
        if (!known) mk::log("host: unknown message \"%s\" recorded", m->name.c_str());
    }
    m_events.push_back(HostEvent{m->name, m->params, outcome});
}

std::string HostServices::saveInPhotoGallery(const HostMessage& m) {
    const std::string name = m.param("file_name");
    GalleryCopy copy = copyToGallery(m_writable, m_gallery, name);
    if (!copy.ok) {
        mk::log("host: picture \"%s\" not saved in the gallery: %s", name.c_str(),
                copy.error.c_str());
        // The game tells the player; only a refusal is answered.
        deliverToGame(
            buildGameMessage("saveInPhotoGallery",
                             {{"file_name", name}, {"saved", "false"}, {"reason", copy.error}}));
        return "refused: " + copy.error;
    }
    mk::log("host: picture %s saved in the gallery as %s", name.c_str(), copy.savedPath.c_str());
    return "saved " + copy.savedPath;
}

std::string HostServices::openAddress(const std::string& url) {
    // The check runs ahead of the opener, so one installed through setOpener is not given a
    // refused address.
    if (std::string why = addressRefusal(url); !why.empty()) {
        mk::log("host: refused to open \"%s\": %s", url.c_str(), why.c_str());
        return "refused: " + why;
    }
    if (!m_opener(url)) return "failed to open " + url;
    return "opened " + url;
}

std::string HostServices::answerDeviceFacts() {
    // The surface size is known only once the game runs, so the facts are
    // gathered when first asked for.
    if (!m_facts)
        m_facts =
            defaultDeviceFacts(m_mode == Mode::Headless,
                               static_cast<int>(mk::Director::getInstance()->getFrameSize().width));
    // The facts are kept from the first question on, but both clocks are read again for each
    // answer.
    HostParams facts = writeDeviceFacts(m_settings, *m_facts, m_now(), m_sessionSeconds());
    deliverToGame(buildGameMessage("getInformationOfDevice", facts));
    return "answered";
}

// For the data folder "/d" or "/d/" headless gives "/d/gallery", and an empty one gives the
// relative "gallery". On the desktop a variable that is set but empty counts as unset, and the
// data folder is used when neither variable helps.
std::string defaultGalleryFolder(HostServices::Mode mode, const std::string& dataFolder) {
    if (mode == HostServices::Mode::Headless) {
        std::string d = dataFolder;
        if (!d.empty() && d.back() != '/') d.push_back('/');
        return d + "gallery";
    }
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p) return p;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/Pictures";
    return dataFolder + "/gallery";
}

} // namespace host
