#include "engine/ui/FontLookup.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <set>

namespace mk {
namespace {

constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu/";

// Each fallback is reported once, not once per label.
void logOnce(const std::string& line) {
    static std::set<std::string> seen;
    if (seen.insert(line).second) log("%s", line.c_str());
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A font name comes from game code or data; it may name a file below the
// assets but never climb out of them.
std::string shippedFont(const char* file) {
    const std::string assetPath = files::fullPathForFilename(std::string("fonts/") + file);
    if (files::exists(assetPath)) return assetPath;
    const std::string systemPath = std::string(kSystemFolder) + file;
    if (files::exists(systemPath)) {
        logOnce("font: fonts/" + std::string(file) + " not in the assets, using " + systemPath);
        return systemPath;
    }
    logOnce("font: no " + std::string(file) + " in the assets or in " + kSystemFolder);
    return {};
}

} // namespace

std::string fontPathForName(const std::string& fontName) {
    if (fontName == "bold") return shippedFont(kBold);
    if (fontName.empty()) return shippedFont(kRegular);
    if (endsWith(fontName, ".ttf") && files::isSafeRelativeName(fontName)) {
        for (const std::string& candidate : {fontName, "fonts/" + fontName}) {
            const std::string path = files::fullPathForFilename(candidate);
            if (files::exists(path)) return path;
        }
    }
    logOnce("font: '" + fontName + "' is not shipped, using DejaVu Sans");
    return shippedFont(kRegular);
}

} // namespace mk
