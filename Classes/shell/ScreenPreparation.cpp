#include "shell/ScreenPreparation.h"

#include "engine/base/AssetArrival.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "shell/SkinTone.h"
#include "shell/Utils.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <sstream>

namespace {

bool g_overFrames = false;
// Before every other handler, the swipe recogniser's included.
constexpr int kSwallowEverything = INT_MIN / 2;

// The screen's list: a name a line, or "regular|tall" where the tall device
// shows another picture. The list is data: only names of pictures under the
// assets folder are taken, each once, and no more pixels than a screen can
// use; the rest is left to the screen's own loads and said in the log.
std::vector<std::string> pictureList(const std::string& folder) {
    const std::string listName =
        std::string(ScreenPreparation::kListFolder) + "/" + folder + ".txt";
    const std::string path = mk::files::fullPathForFilename(listName);
    auto data =
        mk::files::exists(path) ? mk::files::readAll(path, std::size_t{1} << 20) : std::nullopt;
    std::vector<std::string> names;
    if (!data) {
        mk::log("ScreenPreparation: no picture list \"%s\"; the screen loads its pictures as it "
                "opens",
                listName.c_str());
        return names;
    }
    const bool tall = Utils::isTallDevice();
    // Her skin is drawn in the tone she has now.
    const int tone = skin::storedTone();
    std::set<std::string> seen;
    int repeated = 0;
    long long pixels = 0;
    std::istringstream lines(std::string(data->begin(), data->end()));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (const auto bar = line.find('|'); bar != std::string::npos)
            line = tall ? line.substr(bar + 1) : line.substr(0, bar);
        if (line.empty()) continue;
        line = skin::picture(line, tone);
        if (!mk::files::isSafeRelativeName(line) || line.find('\\') != std::string::npos) {
            mk::log("ScreenPreparation: \"%s\" in \"%s\" is not a name in the assets folder; "
                    "skipped",
                    line.c_str(), listName.c_str());
            continue;
        }
        if (!seen.insert(line).second) {
            ++repeated;
            continue;
        }
        int w = 0, h = 0;
        if (mk::Image::sizeOfFile(mk::files::fullPathForFilename(line), w, h)) {
            if (pixels + static_cast<long long>(w) * h > ScreenPreparation::kPixelBudget) {
                mk::log("ScreenPreparation: \"%s\" (%d x %d) in \"%s\" is past the screen's "
                        "%lld pixels; the screen loads it itself",
                        line.c_str(), w, h, listName.c_str(), ScreenPreparation::kPixelBudget);
                continue;
            }
            pixels += static_cast<long long>(w) * h;
        }
        names.push_back(line);
    }
    if (repeated > 0)
        mk::log("ScreenPreparation: %d repeated names in \"%s\" skipped", repeated,
                listName.c_str());
    return names;
}

// What must be in before the pictures can be read: the screen's own folder
// first, then each listed picture from outside it (the host keeps shared
// pictures where the menu has them, so only they are asked for, not the
// other screen's whole folder).
std::vector<std::string> foldersOf(const std::string& folder,
                                   const std::vector<std::string>& names) {
    std::vector<std::string> folders{folder};
    const std::string own = folder + "/";
    for (const std::string& name : names) {
        if (name.rfind(own, 0) == 0 || name.find('/') == std::string::npos) continue;
        if (std::find(folders.begin(), folders.end(), name) == folders.end())
            folders.push_back(name);
    }
    return folders;
}

// Whether everything is in; `fraction` how far the slowest part has come.
bool arrived(const std::vector<std::string>& folders, float& fraction) {
    bool all = true;
    fraction = 1.0f;
    for (const std::string& f : folders) {
        const mk::assets::Arrival a = mk::assets::arrival(f);
        all = all && a.here;
        if (!a.here) fraction = std::min(fraction, a.fraction);
    }
    return all;
}

} // namespace

void ScreenPreparation::setOverFrames(bool on) {
    g_overFrames = on;
}

bool ScreenPreparation::overFrames() {
    return g_overFrames;
}

bool ScreenPreparation::openNow(MakeScene make, mk::TexturePrefetch* prefetch) {
    mk::Scene* next = make ? make() : nullptr;
    if (!next) return false;
    if (prefetch) {
        // The screen takes some of its pictures only as its opening plays
        // (the fade, a shelf sweeping in); until then the new scene holds
        // them, and then lets go of those it does not show.
        auto held = std::make_shared<std::vector<mk::RefPtr<mk::Texture2D>>>(prefetch->handOver());
        if (!held->empty())
            next->runAfter(kHoldSeconds, [held] {
                for (auto& picture : *held)
                    mk::TextureCache::instance().releaseIfUnused(picture);
            });
    }
    mk::Director::getInstance()->replaceScene(mk::TransitionFade::create(1.0f, next));
    return true;
}

ScreenPreparation*& ScreenPreparation::opening() {
    static ScreenPreparation* preparation = nullptr;
    return preparation;
}

bool ScreenPreparation::cancelOpening() {
    ScreenPreparation* preparation = opening();
    if (!preparation || preparation->m_stage == Stage::Opened) return false;
    mk::log("ScreenPreparation: Back cancels the opening; the screen stays");
    preparation->m_stage = Stage::Opened;
    preparation->unschedule("prepare");
    preparation->m_prefetch = mk::TexturePrefetch();
    preparation->removeFromParentAndCleanup(true);
    return true;
}

bool ScreenPreparation::open(MakeScene make, const char* folder) {
    if (!make) return false;
    mk::Scene* running = mk::Director::getInstance()->getRunningScene();
    if (!folder || !running) return openNow(make, nullptr);
    std::vector<std::string> names = pictureList(folder);
    std::vector<std::string> folders = foldersOf(folder, names);
    float fraction = 0;
    if (!g_overFrames && arrived(folders, fraction)) {
        mk::TexturePrefetch prefetch(names);
        prefetch.finish();
        return openNow(make, &prefetch);
    }
    auto* preparation = new ScreenPreparation(make, std::move(names), std::move(folders));
    if (!preparation->init()) {
        preparation->release();
        return openNow(make, nullptr);
    }
    preparation->autorelease();
    running->addChild(preparation, INT_MAX);
    return true;
}

ScreenPreparation::ScreenPreparation(MakeScene make, std::vector<std::string> names,
                                     std::vector<std::string> folders)
    : m_make(make), m_names(std::move(names)), m_folders(std::move(folders)) {
    mk::TouchDispatcher::instance().addTargetedDelegate(this, this, kSwallowEverything, true);
    schedule([this](float dt) { step(dt); }, "prepare", 0);
    opening() = this;
}

ScreenPreparation::~ScreenPreparation() {
    if (m_barTried) mk::assets::opening(m_folders.front(), -1);
    if (opening() == this) opening() = nullptr;
    mk::TouchDispatcher::instance().removeDelegate(static_cast<mk::TargetedTouchDelegate*>(this));
}

// The screen's gate is already leaving: nothing on it may start now.
bool ScreenPreparation::ccTouchBegan(mk::Touch* touch) {
    (void)touch;
    return true;
}

void ScreenPreparation::step(float dt) {
    (void)dt;
    ++m_frames;
    float fraction = 0;
    if (m_stage == Stage::Arriving) {
        float arrival = 0;
        if (arrived(m_folders, arrival)) {
            m_prefetch = mk::TexturePrefetch(m_names);
            m_stage = Stage::Decoding;
        } else {
            // Downloading takes the first half of the bar, decoding the rest.
            m_arrivalShare = 0.5f;
            fraction = m_arrivalShare * arrival;
        }
    }
    if (m_stage == Stage::Decoding) {
        m_prefetch.advance(kDecodesPerFrame, kUploadsPerFrame);
        fraction = m_arrivalShare + (1 - m_arrivalShare) * m_prefetch.progress();
        if (m_prefetch.ready()) {
            m_stage = Stage::Opened;
            unschedule("prepare");
            if (m_track) m_track->setVisible(false);
            if (m_barTried) mk::assets::opening(m_folders.front(), -1);
            // Nothing opened: the current screen takes touches again.
            if (!openNow(m_make, &m_prefetch)) removeFromParentAndCleanup(true);
            return;
        }
    }
    if (m_frames > kQuietFrames) showProgress(fraction);
}

void ScreenPreparation::showProgress(float fraction) {
    if (!m_track && !m_barTried) {
        m_barTried = true;
        mk::Sprite* track = mk::Sprite::create("loading_bar.png");
        m_fill = mk::Sprite::create("loading_bar_fill.png");
        if (!track || !m_fill) {
            m_fill = nullptr;
            return; // the wait goes on without a bar; the loads said what is missing
        }
        m_track = track;
        track->setPosition(Utils::getWidth(384), Utils::getHeight(180));
        Utils::makeMultiResolution(track);
        const mk::Size trackSize = track->getContentSize();
        const mk::Size fillSize = m_fill->getContentSize();
        m_fill->setAnchorPoint({0, 0.5f});
        // The fill sits in the track's groove, centred; the track's picture
        // has its shadow below.
        m_fill->setPosition((trackSize.width - fillSize.width) / 2, trackSize.height / 2 + 4);
        track->addChild(m_fill);
        addChild(track);
    }
    mk::assets::opening(m_folders.front(), fraction);
    if (!m_fill) return;
    const mk::Size full = m_fill->getTexture()->contentSize();
    m_fill->setTextureRect({0, 0, full.width * fraction, full.height});
}
