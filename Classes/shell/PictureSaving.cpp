#include "shell/PictureSaving.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "shell/HostBridge.h"
#include "shell/PictureNumbers.h"
#include "shell/SaveNotice.h"
#include "shell/helping.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kPrefix = "screen_shot_";
// How many names taken by something else a save passes over.
constexpr int kBlockedNamesPassed = 16;

// A save's window-sized picture lives until the frame ends (the pool lets it
// go then). This token goes with it, so that a second press in the same frame
// finds the first still under way and holds no second picture beside it.
bool g_saving = false;
class SaveUnderWay : public mk::Ref {
public:
    SaveUnderWay() { g_saving = true; }
    ~SaveUnderWay() override { g_saving = false; }
};

// Six significant digits, whole numbers without a decimal point ("768").
std::string sizeText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

std::string savePictureToGallery(helping* sounds, float width, float height) {
    if (g_saving) {
        mk::log("Save: a picture is still being saved; this press does nothing");
        return {};
    }
    (new SaveUnderWay)->autorelease();
    if (sounds) sounds->playSounds("save.mp3");
    mk::StringDict* params = mk::StringDict::create();
    params->set("width", sizeText(width));
    params->set("height", sizeText(height));

    mk::RenderTexture* picture =
        mk::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!picture || !scene) {
        mk::log("Save: no picture could be made of the screen");
        save_notice::show(save_notice::Why::NotWritten);
        return {};
    }
    picture->begin();
    scene->visit();
    picture->end();

    // A name taken by something that is not a picture (a folder, a locked
    // file) is passed over; a folder that takes no picture at all fails at once.
    auto& store = mk::SettingsStore::instance();
    int number = picture_numbers::next("screen_shot_number", kPrefix);
    std::string name;
    for (int tries = 0;; ++tries) {
        name = picture_numbers::fileName(kPrefix, number);
        if (picture->saveToFile(name)) break;
        std::error_code error;
        const bool blocked = std::filesystem::exists(mk::files::writablePath() + name, error);
        if (!blocked || tries + 1 == kBlockedNamesPassed || number >= picture_numbers::kLargest) {
            mk::log("Save: \"%s\" could not be written; nothing sent to the gallery", name.c_str());
            save_notice::show(save_notice::Why::NotWritten);
            return {};
        }
        mk::log("Save: \"%s\" is taken by something else; trying the next name", name.c_str());
        ++number;
    }
    store.setIntegerForKey("screen_shot_number",
                           number < picture_numbers::kLargest ? number + 1 : 1);
    params->set("file_name", name);
    save_notice::listenForGalleryAnswer();
    HostBridge::sendMessage("saveInPhotoGallery", params);
    return name;
}
