/*
 * Prepares the process, then plays headless or hands over to the desktop loop. run() settles the
 * asset root, data folder, seed and script first, and returns 1 with a line on stderr when a
 * folder or the script cannot be used. runHeadless() builds the context, renderer, frame driver
 * and host services, then lets the monkey, the script or a plain frame loop drive them. Both ways
 * of running use finishRun() to end.
 */
#include "host/common/Runner.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/platform/HeadlessContextEGL.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "host/common/FrameDriver.h"
#include "host/common/HostServices.h"
#include "host/common/Monkey.h"
#include "host/common/Script.h"
#include "host/common/StopSignals.h"
#include "host/desktop/DesktopLoop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef MK_DEFAULT_ASSET_DIR
#define MK_DEFAULT_ASSET_DIR "assets"
#endif

namespace host {

namespace {

std::string defaultDataFolder() {
    // A variable that is set but empty counts as unset; otherwise the result would be
    // "/makeover-salon" at the root of the file system. The last resort is relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/makeover-salon";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/makeover-salon";
    return "makeover-data";
}

bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false; // a folder reads as empty
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // An empty file makes this insertion set the stream's fail bit, but str() still gives "", so
    // the function returns true with empty text.
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Ends a run; --dump-settings prints the store once it is final.
void finishRun(const Options& o) {
    shutdownRun([&o] {
        if (!o.dumpSettings) return;
        // Whole, NUL bytes included: a value is printed as the file holds it.
        const std::string dump = mk::SettingsStore::instance().dump();
        std::fwrite(dump.data(), 1, dump.size(), stdout);
        std::fflush(stdout);
    });
}

int runHeadless(const Options& o, const ApplicationFactory& factory,
                const std::vector<ScriptCommand>* script) {
    // Declared first so that it is destroyed last: the renderer and the driver are built on this
    // context and must go before it.
    auto context = mk::createHeadlessContext(o.width, o.height);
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
    std::string gallery = o.galleryDir.empty() ? defaultGalleryFolder(HostServices::Mode::Headless,
                                                                      mk::files::dataFolder())
                                               : o.galleryDir;
    HostServices services(mk::SettingsStore::instance(), mk::files::writablePath(), gallery,
                          o.hostLogFile, o.promoUrl, HostServices::Mode::Headless);
    // The fixed clock makes a scripted session's length repeatable too.
    services.setSessionClock([&driver] { return driver.framesRun() / 60; });
    services.attach();
    driver.setHostTextSink([&services](const std::string& text) { services.deliverToGame(text); });

    // Without a script the demo runs five seconds unless --frames says otherwise;
    // the monkey plays a minute.
    driver.setFrameLimit(o.frames >= 0 ? o.frames : (script ? -1 : o.monkey ? 3600 : 300));
    // The services are attached and the text sink and frame limit set by now, so whatever this
    // call starts finds them in place.
    surfaceCreated(o.width, o.height, factory);

    int status = 0;
    if (o.monkey) {
        status = Monkey(o.monkeySeed, o.width, o.height).play(driver);
    } else if (script) {
        for (const ScriptCommand& c : *script) {
            std::string error;
            // A false with an empty error ends the script quietly and leaves status 0; only a
            // message makes it 1. Either way the remaining commands are skipped and the shutdown
            // below still runs.
            if (!driver.play(c, error)) {
                if (!error.empty()) {
                    std::fprintf(stderr, "makeover: %s\n", error.c_str());
                    status = 1;
                }
                break;
            }
        }
    } else {
        // The body is empty because frame() does the work and its result says whether to go on.
        while (driver.frame()) {
        }
    }
    // Comes before detach(), so the host services are still attached while the run shuts down.
    finishRun(o);
    services.detach();
    return status;
}

} // namespace

int run(const Options& o, const ApplicationFactory& factory) {
    std::string assets = o.assetsDir.empty() ? MK_DEFAULT_ASSET_DIR : o.assetsDir;
    std::error_code assetsError;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // folder.
    if (!std::filesystem::is_directory(assets, assetsError)) {
        // One clear line here instead of a "cannot load" for every picture.
        std::fprintf(stderr,
                     "makeover: no assets folder at %s (build the assets or pass --assets DIR)\n",
                     assets.c_str());
        return 1;
    }
    mk::files::setAssetRoot(assets);
    std::string data = o.dataDir.empty() ? defaultDataFolder() : o.dataDir;
    std::error_code ec;
    // A folder that already exists is no error here, so later launches pass through the same call.
    std::filesystem::create_directories(data, ec);
    if (ec) {
        std::fprintf(stderr, "makeover: cannot create the data folder %s: %s\n", data.c_str(),
                     ec.message().c_str());
        return 1;
    }
    mk::files::setDataFolder(data);
    // An explicit --seed wins over the monkey's number. With neither, nothing is seeded at this
    // point.
    if (o.seedGiven) mk::seedRandom(o.seed);
    if (o.monkey && !o.seedGiven) mk::seedRandom(o.monkeySeed); // the whole run repeats

    std::vector<ScriptCommand> script;
    bool haveScript = !o.scriptFile.empty();
    if (haveScript) {
        std::string source, error;
        if (!readFile(o.scriptFile, source)) {
            std::fprintf(stderr, "makeover: cannot read the script %s (not a readable file)\n",
                         o.scriptFile.c_str());
            return 1;
        }
        // Parsed before any context is made, so a mistake in the script ends the run before it
        // starts.
        auto parsed = parseScript(source, error);
        if (!parsed) {
            std::fprintf(stderr, "makeover: %s\n", error.c_str());
            return 1;
        }
        script = std::move(*parsed);
    }

    // The pointer, not the number of commands, says whether there is a script: an empty list plays
    // nothing instead of starting the demo. The vector lives in run() and so outlasts the call.
    if (o.headless) return runHeadless(o, factory, haveScript ? &script : nullptr);
    return runDesktop(o, factory, finishRun);
}

} // namespace host
