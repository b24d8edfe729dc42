/*
 * Runs one whole session without a window and turns its outcome into an exit status. The set-up
 * order matters: GL context, renderer, audio, frame driver and host services all come before
 * surfaceCreated(), which is handed the factory for the game. Frames are then played by one of
 * three players, the monkey, the script or a plain loop, all through the same driver. A failure
 * during set-up returns 1 at once, before the game exists.
 */
#include "host/headless/HeadlessLoop.h"

#include "engine/base/FileUtils.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/platform/HeadlessContextEGL.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "host/common/HostServices.h"
#include "host/common/StopSignals.h"
#include "host/common/ViewLayout.h"
#include "host/headless/FrameDriver.h"
#include "host/headless/Monkey.h"

#include <cstdio>
#include <cstdlib>

namespace host {

int runHeadless(const Options& o, const ApplicationFactory& factory,
                const std::vector<ScriptCommand>* script, void (*finish)(const Options&)) {
    // A device screen picks its layout; --size is the layout itself, 1:1.
    const bool screen = o.screenWidth > 0 && o.screenHeight > 0;
    const ViewLayout layout = screen ? chooseLayout(o.screenWidth, o.screenHeight)
                                     : ViewLayout{o.width, o.height, 1, 0, 0};
    // The surface is what GL draws on; the layout is the space the game and the monkey work in.
    // Without a device screen the two are the same size.
    const int surfaceWidth = screen ? o.screenWidth : o.width;
    const int surfaceHeight = screen ? o.screenHeight : o.height;
    auto context = mk::createHeadlessContext(surfaceWidth, surfaceHeight);
    if (!context) {
        std::fprintf(stderr, "makeover: no headless GL context (EGL surfaceless)\n");
        return 1;
    }
    mk::GLES2Renderer renderer(*context);
    if (!renderer.isValid()) return 1;

    // Sounds are really decoded, into SDL's dummy device.
    mk::AudioEngine::instance().open(mk::AudioEngine::Device::Dummy);
    mk::services::attachToDirector();
    installStopSignals();

    FrameDriver driver(*context, renderer, 1.0f / 60.0f);
    // For comparing runs frame by frame (the damage redraw against --full-redraw).
    if (const char* hashes = std::getenv("MK_FRAME_HASHES"); hashes && *hashes) {
        if (!driver.writeFrameHashes(hashes)) return 1;
    }
    std::string gallery = o.galleryDir.empty() ? defaultGalleryFolder(HostServices::Mode::Headless,
                                                                      mk::files::dataFolder())
                                               : o.galleryDir;
    // Declared after the driver and so destroyed before it, as the session clock below holds a
    // reference to the driver. That clock counts whole seconds: 150 frames make 2.
    HostServices services(mk::SettingsStore::instance(), mk::files::writablePath(), gallery,
                          o.hostLogFile, o.promoUrl, HostServices::Mode::Headless);
    // The fixed clock makes a scripted session's length repeatable too.
    services.setSessionClock([&driver] { return driver.framesRun() / 60; });
    services.attach();
    driver.setHostTextSink([&services](const std::string& text) { services.deliverToGame(text); });

    // Without a script the demo runs five seconds unless --frames says otherwise;
    // the monkey plays a minute.
    driver.setFrameLimit(o.frames >= 0 ? o.frames : (script ? -1 : o.monkey ? 3600 : 300));
    surfaceCreated(layout.layoutWidth, layout.layoutHeight, factory);
    if (screen) {
        // The game was created at the layout's size, so the director must still learn where that
        // layout sits on the real surface and at what scale.
        mk::Director::getInstance()->setSurface(surfaceWidth, surfaceHeight, layout.offsetX,
                                                layout.offsetY, layout.scale);
        std::fprintf(stderr,
                     "makeover: screen %dx%d plays the %dx%d layout at %.4g pixels a point\n",
                     surfaceWidth, surfaceHeight, layout.layoutWidth, layout.layoutHeight,
                     static_cast<double>(layout.scale));
    }
    mk::Director::getInstance()->setDamageTracking(!o.fullRedraw);

    int status = 0;
    if (o.monkey) {
        // Takes the layout's size, not the surface's, because the monkey aims in view pixels.
        status = Monkey(o.monkeySeed, layout.layoutWidth, layout.layoutHeight).play(driver);
    } else if (script) {
        for (const ScriptCommand& c : *script) {
            std::string error;
            if (!driver.play(c, error)) {
                // An empty error is an ordinary end of play and leaves the status 0; only a
                // message makes the run fail.
                if (!error.empty()) {
                    std::fprintf(stderr, "makeover: %s\n", error.c_str());
                    status = 1;
                }
                break;
            }
        }
    } else {
        while (driver.frame()) {
        }
    }
    // Ends the game while the services are still attached; the renderer and the context, being
    // locals, go only when this function returns.
    finish(o);
    services.detach();
    return status;
}

} // namespace host
