#include "host/Runner.h"

#include "engine/base/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "host/common/LaunchSeed.h"
#include "host/desktop/DesktopLoop.h"
#include "host/headless/HeadlessLoop.h"
#include "host/headless/Script.h"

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

} // namespace

int run(const Options& o, const ApplicationFactory& factory) {
    std::string assets = o.assetsDir.empty() ? MK_DEFAULT_ASSET_DIR : o.assetsDir;
    std::error_code assetsError;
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
    std::filesystem::create_directories(data, ec);
    if (ec) {
        std::fprintf(stderr, "makeover: cannot create the data folder %s: %s\n", data.c_str(),
                     ec.message().c_str());
        return 1;
    }
    mk::files::setDataFolder(data);
    seedGameRandom(o);

    std::vector<ScriptCommand> script;
    bool haveScript = !o.scriptFile.empty();
    if (haveScript) {
        std::string source, error;
        if (!readFile(o.scriptFile, source)) {
            std::fprintf(stderr, "makeover: cannot read the script %s (not a readable file)\n",
                         o.scriptFile.c_str());
            return 1;
        }
        auto parsed = parseScript(source, error);
        if (!parsed) {
            std::fprintf(stderr, "makeover: %s\n", error.c_str());
            return 1;
        }
        script = std::move(*parsed);
    }

    if (o.headless) return runHeadless(o, factory, haveScript ? &script : nullptr, finishRun);
    return runDesktop(o, factory, finishRun);
}

} // namespace host
