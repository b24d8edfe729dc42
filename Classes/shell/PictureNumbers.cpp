/*
 * Turns numbers into picture file names and back, and picks the next number by weighing a stored
 * counter against the highest number in the folder. Calling next does not use the number up: the
 * caller stores number + 1 itself, or the same number may come back.
 */
#include "shell/PictureNumbers.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace picture_numbers {

std::string fileName(const char* prefix, int n) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%d.png", prefix, n);
    return name;
}

int numberOf(const std::string& name, const char* prefix) {
    const std::string start = prefix;
    if (name.size() <= start.size() + 4 || name.compare(0, start.size(), start) != 0 ||
        name.compare(name.size() - 4, 4, ".png") != 0)
        return 0;
    const std::string digits = name.substr(start.size(), name.size() - start.size() - 4);
    // Nine digits at most keep the value within kLargest and within what stoi can hold. Refusing a
    // leading zero gives each number one spelling: "12" is accepted, "012" is not.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

int highestOnDisk(const char* prefix) {
    int highest = 0;
    std::error_code error;
    // Whatever holds the name (a folder too): its number is taken.
    for (const auto& entry : std::filesystem::directory_iterator(mk::files::writablePath(), error))
        highest = std::max(highest, numberOf(entry.path().filename().string(), prefix));
    return highest;
}

int next(const char* key, const char* prefix) {
    auto& store = mk::SettingsStore::instance();
    const int stored = store.getIntegerForKey(key);
    // With 8 the highest on disk, past is 9: a stored 5 becomes 9, while a stored 12 is kept and
    // leaves a gap.
    const long past = static_cast<long>(highestOnDisk(prefix)) + 1;
    long number = stored;
    if (stored < 1 || stored > kLargest) {
        number = past;
        mk::log("Pictures: \"%s\" holds %d, which cannot be right; counting again from %ld", key,
                stored, number);
    } else if (stored < past) {
        number = past;
        mk::log("Pictures: \"%s\" holds %d, but the folder has pictures up to %ld; counting on "
                "from %ld",
                key, stored, past - 1, number);
    }
    if (number > kLargest) {
        mk::log("Pictures: no number is left for another \"%s\" picture", prefix);
        return 0;
    }
    if (number != stored) store.setIntegerForKey(key, static_cast<int>(number));
    return static_cast<int>(number);
}

} // namespace picture_numbers
