/*
 * Resolves asset names and the writable folder from two global roots, and reads whole files under
 * a size cap. The setters store each root through withSlash(), which lets the other functions
 * build paths by plain appending. Failures come back as a value, some with a log line, and the
 * filesystem calls take an error_code so that they report errors without throwing.
 */
#include "engine/base/FileUtils.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace mk::files {

namespace {
// Both kept with a trailing slash (or empty), so paths are a plain append.
std::string g_assetRoot = "assets/";
std::string g_dataFolder = "data/";

std::string withSlash(std::string s) {
    // An empty root stays empty: a slash here would turn relative names into paths from the
    // filesystem root.
    if (!s.empty() && s.back() != '/') s.push_back('/');
    return s;
}
} // namespace

void setAssetRoot(const std::string& folder) {
    g_assetRoot = withSlash(folder);
}
const std::string& assetRoot() {
    return g_assetRoot;
}

void setDataFolder(const std::string& folder) {
    g_dataFolder = withSlash(folder);
}
const std::string& dataFolder() {
    return g_dataFolder;
}

std::string writablePath() {
    std::string path = g_dataFolder + "files/";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Said once while the same folder keeps failing, not at every save.
    static std::string failing;
    if (!ec) {
        // A success forgets the failure, so the same folder failing again later is logged again.
        failing.clear();
    } else if (failing != path) {
        failing = path;
        log("files: cannot create the writable folder %s: %s", path.c_str(), ec.message().c_str());
    }
    return path;
}

std::string fullPathForFilename(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    return g_assetRoot + name;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool isSafeRelativeName(const std::string& name) {
    // Refuses ".." anywhere, so a harmless name such as "a..b" fails too.
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos;
}

std::optional<std::vector<std::uint8_t>> readAll(const std::string& path, std::size_t maxBytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) {
        log("files: cannot open %s", path.c_str());
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buffer[65536];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        if (n == 0) break;
        // Checked before appending, so data never grows past maxBytes; a file of exactly maxBytes
        // passes.
        if (data.size() + n > maxBytes) {
            log("files: %s is larger than %zu bytes, refused", path.c_str(), maxBytes);
            return std::nullopt;
        }
        data.insert(data.end(), buffer, buffer + n);
    }
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(f.get())) {
        log("files: read error in %s", path.c_str());
        return std::nullopt;
    }
    return data;
}

} // namespace mk::files
