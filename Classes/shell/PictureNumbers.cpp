/*
 * Picks file numbers from a stored counter and falls back on scanning the writable folder when the
 * counter is out of range. A good counter is only read: advancing it is left to the caller.
 */
#include "shell/PictureNumbers.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

#include <cstdio>
#include <filesystem>

namespace picture_numbers {

std::string fileName(const char* prefix, int n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%d.png", prefix, n);
    return name;
}

int pastHighestOnDisk(const char* prefix) {
    const std::string start = prefix;
    long highest = 0;
    // With the error code, a folder that cannot be opened gives an empty listing, and so the
    // result 1.
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(mk::files::writablePath(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= start.size() + 4 || name.compare(0, start.size(), start) != 0 ||
            name.compare(name.size() - 4, 4, ".png") != 0)
            continue;
        const std::string digits = name.substr(start.size(), name.size() - start.size() - 4);
        // At most nine digits fit kLargest and a 32-bit long, so stol cannot overflow.
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        highest = std::max(highest, std::stol(digits));
    }
    // Pictures 3 and 12 give 13; gaps are not filled. At kLargest the count wraps to 1.
    return highest >= kLargest ? 1 : static_cast<int>(highest) + 1;
}

int next(const char* key, const char* prefix) {
    auto& store = mk::SettingsStore::instance();
    const int stored = store.getIntegerForKey(key);
    if (stored >= 1 && stored <= kLargest) return stored;
    const int restart = pastHighestOnDisk(prefix);
    mk::log("Pictures: \"%s\" holds %d, which cannot be right; counting again from %d", key, stored,
            restart);
    // Stored at once, so the next call finds a valid counter and skips the scan.
    store.setIntegerForKey(key, restart);
    return restart;
}

} // namespace picture_numbers
