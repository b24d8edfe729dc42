#pragma once

#include "engine/input/TouchDelegate.h"
#include "engine/render/TexturePrefetch.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace mk {
class Scene;
class Sprite;
} // namespace mk

// Opens a screen once the pictures of its asset folder are ready, so that no
// frame waits on decoding them: the running scene keeps animating, a bar over
// it shows how far the pictures have come (once that takes more than a few
// frames), and touches meanwhile do nothing. Then the usual 1 s fade. The
// pictures made ready are the new screen's; if the scene goes before that,
// they go with it.
class ScreenPreparation : public mk::Node, public mk::TargetedTouchDelegate {
public:
    using MakeScene = mk::Scene* (*)();

    // Asset folders of the screens' pictures.
    static constexpr const char* kSpaPictures = "spa";
    static constexpr const char* kMakeUpPictures = "make up";
    static constexpr const char* kClosetPictures = "CLoset";
    // Folder of the screens' picture lists ("spa.txt" ...), generated with
    // the pictures.
    static constexpr const char* kListFolder = "screens";
    // The most pixels a screen's list makes ready (the largest screen's
    // pictures take about 8 million).
    static constexpr long long kPixelBudget = 40'000'000;
    // How long a new scene holds the pictures made ready for it.
    static constexpr float kHoldSeconds = 4.0f;
    // Frames of waiting before the bar shows.
    static constexpr int kQuietFrames = 6;
    // Pictures decoded (without a worker thread) and uploaded a frame.
    static constexpr int kDecodesPerFrame = 2;
    static constexpr int kUploadsPerFrame = 3;

    // Replaces the running scene with the one `make` builds once the pictures
    // of `folder` (null: none to wait for) are ready. False when nothing
    // opens (no scene made).
    static bool open(MakeScene make, const char* folder);
    // The Back key while a screen is opening: the opening stops, the
    // pictures decoded for it are let go and the running screen takes
    // touches again. False when no screen is opening.
    static bool cancelOpening();
    // Hosts on a real clock prepare over frames. Otherwise (the headless
    // runner, tests) whatever is there is made ready at once, within the
    // frame of the tap, so a scripted run stays the same frame for frame.
    static void setOverFrames(bool on);
    static bool overFrames();

    bool ccTouchBegan(mk::Touch* touch) override;

protected:
    ScreenPreparation(MakeScene make, std::vector<std::string> names,
                      std::vector<std::string> folders);
    ~ScreenPreparation() override;

private:
    enum class Stage { Arriving, Decoding, Opened };

    static bool openNow(MakeScene make, mk::TexturePrefetch* prefetch);
    static ScreenPreparation*& opening();
    void step(float dt);
    void showProgress(float fraction);

    MakeScene m_make;
    std::vector<std::string> m_names;
    std::vector<std::string> m_folders;
    Stage m_stage = Stage::Arriving;
    mk::TexturePrefetch m_prefetch;
    // Share of the bar the folder's arrival takes (none when it was there).
    float m_arrivalShare = 0;
    int m_frames = 0;
    bool m_barTried = false;
    mk::Sprite* m_fill = nullptr; // child of the track, which is a child of this
    mk::Node* m_track = nullptr;
};
