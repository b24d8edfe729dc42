#include "shell/PictureSaving.h"

#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "shell/HostBridge.h"
#include "shell/helping.h"

#include <cstdio>

namespace {

// Six significant digits, whole numbers without a decimal point ("768").
std::string sizeText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

std::string savePictureToGallery(helping* sounds, float width, float height) {
    if (sounds) sounds->playSounds("save.mp3");
    mk::StringDict* params = mk::StringDict::create();
    params->set("width", sizeText(width));
    params->set("height", sizeText(height));

    mk::RenderTexture* picture =
        mk::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!picture || !scene) {
        mk::log("Save: no picture could be made of the screen");
        return {};
    }
    picture->begin();
    scene->visit();
    picture->end();

    auto& store = mk::SettingsStore::instance();
    const int number = store.getIntegerForKey("screen_shot_number");
    char name[64];
    std::snprintf(name, sizeof name, "%s%d.png", "screen_shot_", number);
    if (!picture->saveToFile(name)) {
        mk::log("Save: \"%s\" could not be written; nothing sent to the gallery", name);
        return {};
    }
    store.setIntegerForKey("screen_shot_number", number + 1);
    params->set("file_name", name);
    HostBridge::sendMessage("saveInPhotoGallery", params);
    return name;
}
