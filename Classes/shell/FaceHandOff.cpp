/*
 * Writes the face photograph under the next number, remembers in memory which file that was, and
 * gives its path out once. saveFacePicture fills the shared name that takeWrittenFacePicture
 * empties, so a name does not outlive the run. The texture slot of handedOverFace is separate
 * state, set and reset through the reference it returns.
 */
#include "shell/FaceHandOff.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/SettingsStore.h"
#include "shell/PictureNumbers.h"

#include <filesystem>

namespace {
constexpr const char* kCounterKey = kFaceCounterKey;

// The face picture written on the way to the closet, until a closet takes it.
std::string& writtenName() {
    static std::string name;
    return name;
}
} // namespace

std::string facePictureName(int number) {
    return picture_numbers::fileName(kFacePrefix, number);
}

std::string saveFacePicture(const mk::RenderTexture* picture) {
    auto& store = mk::SettingsStore::instance();
    const int number = picture_numbers::next(kCounterKey, kFacePrefix);
    const std::string name = facePictureName(number);
    store.setIntegerForKey(kCounterKey, number + 1);
    // Forgotten before the write, so that a failed save leaves nothing to take instead of the
    // previous face.
    writtenName().clear();
    if (picture && picture->saveToFile(name)) {
        writtenName() = name;
        letGoOfOldFacePictures();
    } else
        mk::log("makeUp: face picture \"%s\" not written", name.c_str());
    mk::log("Path is %s", name.c_str());
    return name;
}

void letGoOfOldFacePictures() {
    const std::string folder = mk::files::writablePath();
    const int newest = picture_numbers::highestOnDisk(kFacePrefix);
    std::error_code error;
    int gone = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const int n = picture_numbers::numberOf(entry.path().filename().string(), kFacePrefix);
        // A foreign name gives 0 and is left alone. With faces 3, 4 and 7 in the folder, newest is
        // 7, so 3 and 4 are removed.
        if (n > 0 && n < newest && entry.is_regular_file(error) &&
            std::filesystem::remove(entry.path(), error))
            ++gone;
    }
    if (gone > 0) mk::log("makeUp: %d older face pictures let go", gone);
}

std::string takeWrittenFacePicture() {
    std::string name;
    // The swap leaves the shared name empty, which is what makes a second take return an empty
    // path.
    name.swap(writtenName());
    return name.empty() ? name : mk::files::writablePath() + name;
}

void offerFaceToCloset() {
    mk::SettingsStore::instance().setBoolForKey("show_save_picture_closet", true);
}

mk::RefPtr<mk::Texture2D>& handedOverFace() {
    static mk::RefPtr<mk::Texture2D> face;
    return face;
}
