#include "shell/PictureSaving.h"

#include "engine/base/FileClaim.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/base/Worker.h"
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
#include <memory>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPrefix = "screen_shot_";
constexpr const char* kCounterKey = "screen_shot_number";
constexpr const char* kOfferedKey = "screen_shot_offered";
// How many names taken by something else a save passes over.
constexpr int kBlockedNamesPassed = 16;

bool g_outcomeAtFrameEnd = true;
bool g_writesInTheFrame = false;
double g_longestWaitAtEnd = 3.0;
std::string g_lastWritten;

// Six significant digits, whole numbers without a decimal point ("768").
std::string sizeText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// What the worker gets (by value) and leaves behind. The picture is written
// whole under a temporary name and then takes its own without replacing
// anything: a name taken by something else (a picture that came back, a
// folder) is passed over.
struct Writing {
    std::vector<std::uint8_t> pixels; // bottom row first
    int width = 0, height = 0;
    std::string folder;
    int number = 1;
    // Set by the main thread when it stops waiting: no name is taken after.
    std::mutex placing;
    bool abandoned = false;
    // Results.
    bool written = false;
    std::string name;
    std::vector<std::string> passedOver;

    void run() {
        name = picture_numbers::fileName(kPrefix, number);
        const std::string temp =
            mk::encodePNGTemporary(folder + name, width, height, pixels.data(), false, true);
        pixels = {};
        if (temp.empty()) return;
        std::lock_guard lock(placing);
        for (int tries = 0;; ++tries) {
            if (abandoned) break;
            const mk::files::Placed placed = mk::files::placeWithoutReplacing(temp, folder + name);
            if (placed == mk::files::Placed::Done) {
                written = true;
                return;
            }
            if (placed == mk::files::Placed::Failed || tries + 1 == kBlockedNamesPassed ||
                number >= picture_numbers::kLargest)
                break;
            passedOver.push_back(name);
            name = picture_numbers::fileName(kPrefix, ++number);
        }
        ::unlink(temp.c_str());
    }
};

// The save under way: one at a time, from the press until its outcome.
struct SaveUnderWay {
    std::shared_ptr<Writing> writing;
    float width = 0, height = 0;
    mk::JobHandle job;
};
std::unique_ptr<SaveUnderWay> g_save;

void noteOffered(int number) {
    auto& store = mk::SettingsStore::instance();
    if (store.getIntegerForKey(kOfferedKey) < number) store.setIntegerForKey(kOfferedKey, number);
}

// On the main thread, once the file is written (or could not be).
void finish() {
    if (!g_save) return;
    std::unique_ptr<SaveUnderWay> save = std::move(g_save);
    save->job.wait();
    const Writing& w = *save->writing;
    for (const std::string& name : w.passedOver)
        mk::log("Save: \"%s\" is taken by something else; trying the next name", name.c_str());
    if (!w.written) {
        mk::log("Save: \"%s\" could not be written; nothing sent to the gallery", w.name.c_str());
        g_lastWritten.clear();
        save_notice::show(save_notice::Why::NotWritten);
        return;
    }
    g_lastWritten = w.name;
    auto& store = mk::SettingsStore::instance();
    // Names passed over move the counter past the one taken.
    if (w.number < picture_numbers::kLargest && store.getIntegerForKey(kCounterKey) <= w.number)
        store.setIntegerForKey(kCounterKey, w.number + 1);
    picture_saving::sendToGallery(w.name, save->width, save->height);
}

// Drained with the frame's autorelease pool: the end of the frame the save
// was pressed in (also when the director is reset), the point where a
// repeatable run takes the outcome.
// Taking the outcome when written instead, a frame whose end finds the file
// not written yet leaves a token for the next one (where a worker thread
// writes it; without one the outcome's wait writes it).
class FrameEnd : public mk::Ref {
public:
    ~FrameEnd() override {
        if (!g_outcomeAtFrameEnd && g_save && !g_save->job.done() &&
            mk::Worker::instance().hasThread()) {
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

    mk::RenderTexture* picture =
        mk::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!picture || !scene) {
        g_lastWritten.clear();
        mk::log("Save: no picture could be made of the screen");
        save_notice::show(save_notice::Why::NotWritten);
        return;
    }
    const int number = picture_numbers::next(kCounterKey, kPrefix);
    if (number <= 0) {
        g_lastWritten.clear();
        save_notice::show(save_notice::Why::NotWritten);
        return;
    }
    // The counter is on disk before the picture can be: a stop at any
    // moment after this never gives its number to another picture.
    auto& store = mk::SettingsStore::instance();
    store.setIntegerForKey(kCounterKey, number < picture_numbers::kLargest ? number + 1 : number);
    // From the first save on, the next start can tell what the gallery got.
    if (!store.hasKey(kOfferedKey)) store.setIntegerForKey(kOfferedKey, number - 1);
    store.flush();

    picture->begin();
    scene->visit();
    picture->end();

    auto save = std::make_unique<SaveUnderWay>();
    save->width = width;
    save->height = height;
    save->writing = std::make_shared<Writing>();
    Writing& w = *save->writing;
    w.pixels = picture->readPixelsBottomUp();
    w.width = picture->pixelsWide();
    w.height = picture->pixelsHigh();
    w.folder = mk::files::writablePath();
    w.number = number;
    g_save = std::move(save);
    if (g_writesInTheFrame) {
        g_save->writing->run();
    } else {
        g_save->job = mk::Worker::instance().post([writing = g_save->writing] { writing->run(); });
    }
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

void finishUnderWay(const char* when) {
    if (!g_save) return;
    if (g_save->job.waitFor(g_longestWaitAtEnd)) {
        finish();
        return;
    }
    {
        // Not started: it never runs. Under way: it finds itself abandoned
        // before it takes a name and removes what it wrote. Named just now:
        // it is a picture, and it goes to the gallery.
        Writing& w = *g_save->writing;
        std::lock_guard lock(w.placing);
        w.abandoned = !w.written;
    }
    if (!g_save->writing->abandoned) {
        finish();
        return;
    }
    std::unique_ptr<SaveUnderWay> save = std::move(g_save);
    save->job.abandon();
    g_lastWritten.clear();
    mk::log("Save: the picture under way is abandoned %s: not written after %g s; nothing is "
            "left of it",
            when, g_longestWaitAtEnd);
}

void setLongestWaitAtEnd(double seconds) {
    g_longestWaitAtEnd = seconds;
}

void sendToGallery(const std::string& name, float width, float height) {
    mk::StringDict* params = mk::StringDict::create();
    params->set("width", sizeText(width));
    params->set("height", sizeText(height));
    params->set("file_name", name);
    save_notice::listenForGalleryAnswer();
    HostBridge::sendMessage(host_message::kSaveInPhotoGallery, params);
    noteOffered(picture_numbers::numberOf(name, kPrefix));
}

int offeredUpTo() {
    return mk::SettingsStore::instance().getIntegerForKey(kOfferedKey);
}

void noteOfferedUpTo(int number) {
    noteOffered(number);
}

} // namespace picture_saving
