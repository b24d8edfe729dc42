#include "shell/PictureSaving.h"

#include "engine/base/BackgroundJob.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/PictureNumbers.h"
#include "shell/SaveNotice.h"
#include "shell/helping.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPrefix = "screen_shot_";
// How many names taken by something else a save passes over.
constexpr int kBlockedNamesPassed = 16;

bool g_outcomeAtFrameEnd = true;
bool g_writesInTheFrame = false;
std::string g_lastWritten;

// Six significant digits, whole numbers without a decimal point ("768").
std::string sizeText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// What the worker gets (by value) and leaves behind. A name taken by
// something that is not a picture (a folder, a locked file) is passed over; a
// folder that takes no picture at all fails at once.
struct Writing {
    std::vector<std::uint8_t> pixels; // bottom row first
    int width = 0, height = 0;
    std::string folder;
    int number = 1;
    // Results.
    bool written = false;
    std::string name;
    std::vector<std::string> passedOver;

    void run() {
        for (int tries = 0;; ++tries) {
            name = picture_numbers::fileName(kPrefix, number);
            if (mk::encodePNG(folder + name, width, height, pixels.data(), false, true)) {
                written = true;
                break;
            }
            std::error_code error;
            const bool blocked = std::filesystem::exists(folder + name, error);
            if (!blocked || tries + 1 == kBlockedNamesPassed || number >= picture_numbers::kLargest)
                break;
            passedOver.push_back(name);
            ++number;
        }
        pixels = {};
    }
};

// The save under way: one at a time, from the press until its outcome.
struct SaveUnderWay {
    Writing writing;
    mk::RefPtr<mk::StringDict> params;
    std::unique_ptr<mk::BackgroundJob> job;
};
std::unique_ptr<SaveUnderWay> g_save;

// On the main thread, once the file is written (or could not be).
void finish() {
    if (!g_save) return;
    std::unique_ptr<SaveUnderWay> save = std::move(g_save);
    if (save->job) save->job->wait();
    const Writing& w = save->writing;
    for (const std::string& name : w.passedOver)
        mk::log("Save: \"%s\" is taken by something else; trying the next name", name.c_str());
    if (!w.written) {
        mk::log("Save: \"%s\" could not be written; nothing sent to the gallery", w.name.c_str());
        g_lastWritten.clear();
        save_notice::show(save_notice::Why::NotWritten);
        return;
    }
    g_lastWritten = w.name;
    mk::SettingsStore::instance().setIntegerForKey(
        "screen_shot_number", w.number < picture_numbers::kLargest ? w.number + 1 : 1);
    save->params->set("file_name", w.name);
    save_notice::listenForGalleryAnswer();
    HostBridge::sendMessage(host_message::kSaveInPhotoGallery, save->params.get());
}

// Drained with the frame's autorelease pool: the end of the frame the save
// was pressed in (also when the director is reset), the point where a
// repeatable run takes the outcome.
// Taking the outcome when written instead, a frame whose end finds the file
// not written yet leaves a token for the next one.
class FrameEnd : public mk::Ref {
public:
    ~FrameEnd() override {
        if (!g_outcomeAtFrameEnd && g_save && g_save->job && !g_save->job->done()) {
            (new FrameEnd)->autorelease();
            return;
        }
        finish();
    }
};

} // namespace

void savePictureToGallery(helping* sounds, float width, float height) {
    if (g_save) {
        mk::log("Save: a picture is still being saved; this press does nothing");
        return;
    }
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
        return;
    }
    picture->begin();
    scene->visit();
    picture->end();

    auto save = std::make_unique<SaveUnderWay>();
    save->params = params;
    Writing& w = save->writing;
    w.pixels = picture->readPixelsBottomUp();
    w.width = picture->pixelsWide();
    w.height = picture->pixelsHigh();
    w.folder = mk::files::writablePath();
    w.number = picture_numbers::next("screen_shot_number", kPrefix);
    g_save = std::move(save);
    if (g_writesInTheFrame) {
        g_save->writing.run();
        (new FrameEnd)->autorelease();
        return;
    }
    Writing* writing = &g_save->writing;
    g_save->job = std::make_unique<mk::BackgroundJob>([writing] { writing->run(); });
    (new FrameEnd)->autorelease();
}

namespace picture_saving {

void setOutcomeAtFrameEnd(bool atFrameEnd) {
    g_outcomeAtFrameEnd = atFrameEnd;
}

const std::string& lastWritten() {
    return g_lastWritten;
}

void setWritesInTheFrame(bool inFrame) {
    g_writesInTheFrame = inFrame;
}

} // namespace picture_saving
