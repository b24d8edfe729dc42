#include "shell/FaceHandOff.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/SettingsStore.h"

#include <cstdio>

namespace {
constexpr const char* kCounterKey = "closet_screen_number";
} // namespace

std::string facePictureName(int number) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%d.png", "screen_shot_", number);
    return name;
}

std::string saveFacePicture(const mk::RenderTexture* picture) {
    auto& store = mk::SettingsStore::instance();
    const int number = store.getIntegerForKey(kCounterKey);
    const std::string name = facePictureName(number);
    store.setIntegerForKey(kCounterKey, number + 1);
    if (picture && !picture->saveToFile(name))
        mk::log("makeUp: face picture \"%s\" not written", name.c_str());
    mk::log("Path is %s", name.c_str());
    return name;
}

std::string newestFacePicturePath() {
    const int number = mk::SettingsStore::instance().getIntegerForKey(kCounterKey) - 1;
    return mk::files::writablePath() + facePictureName(number);
}

void offerFaceToCloset() {
    mk::SettingsStore::instance().setBoolForKey("show_save_picture_closet", true);
}

mk::RefPtr<mk::Texture2D>& handedOverFace() {
    static mk::RefPtr<mk::Texture2D> face;
    return face;
}
