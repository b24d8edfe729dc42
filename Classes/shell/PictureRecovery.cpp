/*
 * Repairs the picture folder at start in a fixed order. Leftover temporaries are named or removed
 * first, so the steps after them see the rescued pictures as ordinary files. Then old faces go,
 * both counters catch up with the folder, and pictures numbered above the stored offered mark are
 * sent to the gallery.
 */
#include "shell/PictureRecovery.h"

#include "engine/base/FileClaim.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/services/SettingsStore.h"
#include "shell/FaceHandOff.h"
#include "shell/PictureNumbers.h"
#include "shell/PictureSaving.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace picture_recovery {

namespace {

// The prefix and counter key must equal those in PictureSaving.cpp, or the pictures saved there
// would not be found here.
constexpr const char* kPrefix = "screen_shot_";
constexpr const char* kCounterKey = "screen_shot_number";
constexpr const char* kWritingMark = ".writing-";

// Returns a finished list, so callers can rename and remove files while going through it. The
// order is by text, which puts "screen_shot_10.png" before "screen_shot_9.png".
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A whole leftover picture takes the name it was written for, or the next
// free one past the pictures there.
void keepWhole(const std::string& folder, const std::string& leftover, int number) {
    const std::string from = folder + leftover;
    for (int tries = 0; tries < 16; ++tries) {
        const std::string name = picture_numbers::fileName(kPrefix, number);
        const mk::files::Placed placed = mk::files::placeWithoutReplacing(from, folder + name);
        if (placed == mk::files::Placed::Done) {
            mk::log("Save: a whole picture left by a stopped run is kept as %s", name.c_str());
            return;
        }
        if (placed == mk::files::Placed::Failed) break;
        // Taking the larger of the two makes each try move upwards, even when the folder scan does
        // not see what blocks the name. A leftover meant for 5, with 5 taken and 8 the highest,
        // tries 9 next.
        number = std::max(number, picture_numbers::highestOnDisk(kPrefix)) + 1;
    }
    mk::log("Save: a whole picture left by a stopped run (%s) could not be given a name; it "
            "stays as it is",
            leftover.c_str());
}

void sweepLeftovers(const std::string& folder) {
    for (const std::string& name : filesIn(folder)) {
        const auto leftover = mk::files::readTemporaryName(name, kWritingMark);
        // A temporary whose owner is still running is passed over, since that process may still be
        // writing it.
        if (!leftover || !leftover->ownerGone) continue;
        const int number = picture_numbers::numberOf(leftover->target, kPrefix);
        mk::Image picture;
        // Decoding the file is the test for a whole picture. A leftover meant for any other kind
        // of name has number 0 and is removed without being decoded.
        if (number > 0 && picture.initWithFile(folder + name)) {
            keepWhole(folder, name, number);
            continue;
        }
        ::unlink((folder + name).c_str());
        mk::log(number > 0 ? "Save: a torn picture left by a stopped run (%s) is removed"
                           : "Save: a file left half written by a stopped run (%s) is removed",
                name.c_str());
    }
}

// Written, but the run stopped before the gallery heard of it.
void offerUnsent(const std::string& folder) {
    auto& store = mk::SettingsStore::instance();
    const int highest = picture_numbers::highestOnDisk(kPrefix);
    if (!store.hasKey("screen_shot_offered")) {
        // Nothing says which went before: those already there count as sent.
        picture_saving::noteOfferedUpTo(highest);
        return;
    }
    const int offered = picture_saving::offeredUpTo();
    if (highest <= offered) return;
    std::vector<int> unsent;
    for (const std::string& name : filesIn(folder))
        if (const int n = picture_numbers::numberOf(name, kPrefix); n > offered)
            unsent.push_back(n);
    // Sorted by number because sendToGallery raises the offered mark to each picture it sends.
    // Sending 10 before 9 would put the mark past 9, and a stop in between would lose 9 for the
    // next start.
    std::sort(unsent.begin(), unsent.end());
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    for (const int n : unsent) {
        const std::string name = picture_numbers::fileName(kPrefix, n);
        mk::log("Save: %s never reached the gallery; it is offered to it again", name.c_str());
        picture_saving::sendToGallery(name, win.width, win.height);
    }
    // The highest number may belong to a folder, which filesIn leaves out. Raising the mark to it
    // here keeps later starts from searching again for a picture to send.
    picture_saving::noteOfferedUpTo(highest);
}

} // namespace

void atStart() {
    const std::string folder = mk::files::writablePath();
    sweepLeftovers(folder);
    letGoOfOldFacePictures();
    // Called for its side effect: a counter that fell behind is stored again, and the returned
    // number is not used up.
    picture_numbers::next(kCounterKey, kPrefix);
    picture_numbers::next(kFaceCounterKey, kFacePrefix);
    offerUnsent(folder);
}

} // namespace picture_recovery
