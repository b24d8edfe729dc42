// The browser host: the game on a page's canvas, driven by the browser's
// animation frames. The page (page/boot.js) has put the first screens' files
// into the in-memory file system before main runs and fetches the rest.
#include "app/AppDelegate.h"
#include "app/LaunchScenes.h"
#include "engine/base/AssetArrival.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MotionPreference.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBridge.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "examples/Showcases.h"
#include "host/common/Entry.h"
#include "host/common/HostServices.h"
#include "host/common/LaunchSeed.h"
#include "host/common/Options.h"
#include "host/common/ViewLayout.h"
#include "host/web/WebCanvasContext.h"
#include "host/web/WebInput.h"
#include "host/web/WebOptions.h"
#include "host/web/WebPacks.h"
#include "host/web/WebPage.h"
#include "promo/PromoAddress.h"
#include "shell/SaveNotice.h"
#include "shell/ScreenPreparation.h"

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";

struct WebHost {
    std::unique_ptr<host::WebCanvasContext> context;
    std::unique_ptr<mk::GLES2Renderer> renderer;
    std::unique_ptr<host::HostServices> services;
    host::WebInput input;
    int layoutWidth = 768;
    int layoutHeight = 1024;
    double last = 0;
    bool firstDrawn = false;
    bool ended = false;
};

WebHost* g_host = nullptr;

// A saved picture goes into the gallery folder as on the desktop, and from
// there to the player as a download. The page's files live in its memory, so
// once the download is offered neither the gallery copy nor the picture the
// save routine left in the writable folder is kept (half a megabyte or more
// each); the face pictures the closet reads are not saved this way.
void answerGame(const std::string& json) {
    g_host->services->handleGameMessage(json);
    const auto& events = g_host->services->events();
    if (!events.empty() && events.back().name == "startFlurry")
        for (const auto& [key, value] : events.back().params)
            if (key == "screenName") host::web::screenStarted(value);
    if (events.empty() || events.back().name != "saveInPhotoGallery") return;
    const host::HostEvent& saved = events.back();
    if (saved.outcome.rfind("saved ", 0) != 0) return;
    const std::string path = saved.outcome.substr(6);
    const std::string name = std::filesystem::path(path).filename().string();
    if (!host::web::offerDownload(path, name)) mk::log("web: cannot offer %s", path.c_str());
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // The copy succeeded, so the name is a plain file of the writable folder.
    for (const auto& [key, value] : saved.params)
        if (key == "file_name") std::filesystem::remove(mk::files::writablePath() + value, ec);
}

void finish() {
    WebHost& h = *g_host;
    h.ended = true;
    emscripten_cancel_main_loop();
    host::shutdownRun([] { host::web::keepSettings(kData); });
    h.services->detach();
    host::web::showEnded();
}

// The layout, in the canvas's backing store, as large as fits and centred.
void placeOnCanvas(WebHost& h) {
    const int w = h.context->width(), ht = h.context->height();
    const host::ViewLayout v = host::fitLayout(h.layoutWidth, h.layoutHeight, w, ht);
    mk::Director::getInstance()->setSurface(w, ht, v.offsetX, v.offsetY, v.scale);
}

// A resized page or a turned phone: the backing store follows at device pixels;
// the running screens keep their layout.
void followPageSize(WebHost& h) {
    int width = 0, height = 0;
    host::web::surfaceSize(width, height);
    if (width == h.context->width() && height == h.context->height()) return;
    if (!h.context->resize(width, height)) return;
    h.input.setSurfaceSize(width, height);
    placeOnCanvas(h);
    host::web::fitCanvas();
}

void frame() {
    WebHost& h = *g_host;
    if (h.ended) return;
    followPageSize(h);
    const double now = emscripten_get_now();
    // A tab that slept (or a debugger pause) counts as one long frame.
    const double dt = std::min(0.25, (now - h.last) / 1000.0);
    h.last = now;
    h.input.deliver();
    mk::Director* director = mk::Director::getInstance();
    if (director->isEnded()) {
        finish();
        return;
    }
    if (!director->isAnimating()) return;
    const double start = emscripten_get_now();
    director->mainLoop(static_cast<float>(dt));
    const double work = emscripten_get_now() - start;
    host::web::keepSettings(kData);
    h.firstDrawn = true;
    host::web::publishFrame(work, h.firstDrawn);
    if (director->isEnded()) finish();
}

} // namespace

// A game-to-host text handed to the host as if the game had sent it: lets the
// page (and its tests) exercise the host's answers without a screen's button.
extern "C" EMSCRIPTEN_KEEPALIVE void mk_web_game_message(const char* json) {
    if (g_host && g_host->services && !g_host->ended && json) answerGame(json);
}

// The phone's Back gesture, which the page takes from its history.
extern "C" EMSCRIPTEN_KEEPALIVE void mk_web_back() {
    if (g_host && !g_host->ended) g_host->input.pressBack();
}

// A line from the page for the player (where a saved picture went), on the
// game's notice card.
extern "C" EMSCRIPTEN_KEEPALIVE void mk_web_notice(const char* text) {
    if (g_host && !g_host->ended && text) save_notice::showLine(text);
}

int main(int argc, char** argv) {
    mk::setLogSink(host::web::consoleLine);
    host::Options options = host::web::pageOptions(argc, argv);
    // "?promo-url=..." points the game at another promotion server; without it
    // the more-games page is the game's own default server too.
    if (options.promoUrl.empty())
        options.promoUrl = promoServerUrl();
    else
        setPromoServerUrl(options.promoUrl);
    // "?scene=http" opens that scene of the game in place of the main menu.
    std::string scene = options.scene;
    if (!scene.empty() && !isLaunchSceneName(scene)) {
        mk::log("makeover: unknown scene '%s' (known: %s); the main menu opens", scene.c_str(),
                launchSceneNames());
        scene.clear();
    }
    host::ApplicationFactory factory = [scene] { return std::make_unique<AppDelegate>(scene); };
    if (!options.showcase.empty()) {
        std::string name = options.showcase;
        if (examples::createShowcaseApplication(name))
            factory = [name] { return examples::createShowcaseApplication(name); };
        else
            mk::log("makeover: unknown showcase '%s'", name.c_str());
    }

    mk::files::setAssetRoot(kAssets);
    std::error_code ec;
    std::filesystem::create_directories(kData, ec);
    host::web::restoreSettings(kData);
    mk::files::setDataFolder(kData);
    host::seedGameRandom(options);

    static WebHost web;
    g_host = &web;
    int width = 0, height = 0;
    host::web::surfaceSize(width, height);
    web.context = host::WebCanvasContext::create(kCanvas, width, height);
    if (!web.context) return 1;
    web.renderer = std::make_unique<mk::GLES2Renderer>(*web.context);
    if (!web.renderer->isValid()) return 1;

    // Browsers start the audio suspended; the page resumes it at the first touch.
    mk::AudioEngine::instance().open(mk::AudioEngine::Device::System);
    mk::services::attachToDirector();
    web.services = std::make_unique<host::HostServices>(
        mk::SettingsStore::instance(), mk::files::writablePath(), std::string(kData) + "/gallery",
        std::string(), options.promoUrl, host::HostServices::Mode::Desktop);
    web.services->setOpener([](const std::string& url) { return host::web::openInNewTab(url); });
    web.services->setDeviceFacts(
        host::web::deviceFacts(host::chooseLayout(width, height).layoutWidth));
    web.services->attach();
    mk::MessageBridge::instance().setHostSink(answerGame);

    // A screen opens once its pack is in and its pictures are decoded, a
    // few a frame.
    host::web::answerPackQuestions();
    mk::assets::setOpeningListener(host::web::showOpening);
    mk::motion::setReduced(host::web::prefersReducedMotion());
    ScreenPreparation::setOverFrames(true);
    web.input.attach(kCanvas, width, height);
    // The layout is chosen once, from the page's first shape.
    const host::ViewLayout layout = host::chooseLayout(width, height);
    web.layoutWidth = layout.layoutWidth;
    web.layoutHeight = layout.layoutHeight;
    host::surfaceCreated(layout.layoutWidth, layout.layoutHeight, factory);
    mk::Director::getInstance()->setSurface(width, height, layout.offsetX, layout.offsetY,
                                            layout.scale);
    host::web::fitCanvas();
    web.last = emscripten_get_now();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
