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
#ifndef MK_INSTALLED_ASSET_DIR
#define MK_INSTALLED_ASSET_DIR "../share/games/makeover-salon"
#endif

namespace host {

namespace {

// The user's data folder by the XDG rules: $XDG_DATA_HOME, then
// $HOME/.local/share (each only when absolute), else the temporary folder,
// said in one line, since nothing else would be sure to be writable.
std::string defaultDataFolder() {
    constexpr const char* kFolder = "makeover-salon";
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        if (std::filesystem::path(xdg).is_absolute()) return std::string(xdg) + "/" + kFolder;
        std::fprintf(stderr, "makeover: XDG_DATA_HOME (%s) is not an absolute path; ignored\n",
                     xdg);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        if (std::filesystem::path(home).is_absolute())
            return std::string(home) + "/.local/share/" + kFolder;
        std::fprintf(stderr, "makeover: HOME (%s) is not an absolute path; ignored\n", home);
    }
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    const std::string folder = (temp / kFolder).string();
    std::fprintf(stderr,
                 "makeover: neither XDG_DATA_HOME nor HOME gives a data folder; the settings and "
                 "pictures go to %s (pass --data-dir DIR to choose)\n",
                 folder.c_str());
    return folder;
}

// Without --assets: the installed copy, found from where the program itself
// is (so an installed game runs from any folder, under any prefix), else the
// build's own folder when the program runs from its build.
std::string defaultAssetFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            (self.parent_path() / MK_INSTALLED_ASSET_DIR).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed.string();
    }
    return MK_DEFAULT_ASSET_DIR;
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
    std::string assets = o.assetsDir.empty() ? defaultAssetFolder() : o.assetsDir;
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
    // Made absolute once: paths built from it (the promotion's picture, the
    // gallery's copies) must not resolve against the assets folder or move
    // with the working folder.
    const std::filesystem::path absolute = std::filesystem::absolute(data, ec);
    if (!ec) data = absolute.lexically_normal().string();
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
