#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "masks/CCMask.h"

#include <cstdint>
#include <vector>

class UndoHistory;

namespace mk {
class Layer;
class Node;
} // namespace mk

// The washes of a page: each washing tool reveals its picture over the face
// through a CCMask compositor stacked above the face layer (depth 1 on the
// screen). When a new one is set up, the one before it is folded into a single
// picture of everything beneath the new one, so a page holds at most two wash
// targets however often the player switches tools; the screen looks the same.
// Each wash draws only the part of the window it has rubbed.
class SpaWashes {
public:
    // Off keeps every earlier wash compositor on the screen instead of folding
    // them (the way to measure what the folding saves). On by default.
    static void setFoldsEarlierWashes(bool fold);
    static bool foldsEarlierWashes();

    // The screen the compositors stand on, and its window size.
    void attach(mk::Node* screen, float w, float h);
    // Where rubs and folds keep what they change, so it can be taken back.
    void keepStepsIn(UndoHistory* history) { m_history = history; }

    // How the newest wash stands: which one it is and what it shows.
    struct Saved {
        std::uint64_t serial = 0; // of the newest wash set up, 0 for none
        mk::RefPtr<CCMask> compositor;
        mk::RefPtr<mk::Sprite> picture;
        mk::Rect area;
        std::vector<mk::RefPtr<CCMask>> unfolded;
    };
    Saved save() const;
    // What a step back needs of `before` once the step is over: nothing when
    // the washes stand as they did (false), the wash itself only while it is
    // still on the screen (a folded one lives on in the folded picture).
    bool changedSince(Saved& before) const;
    // The newest wash as `saved` says; one set up since goes. A wash that was
    // folded stays folded: no wash is the newest then (false).
    bool restore(const Saved& saved, mk::Layer* faceLayer);

    // A new wash revealing `picture` over `faceLayer`, rubbed with the big
    // brush (a shower) or the small one. False when none could be made
    // (logged): the face stays as it was.
    bool setUp(mk::Layer* faceLayer, const char* picture, bool bigBrush);
    // Rubs the newest wash once with its brush at `at` (window).
    void rub(mk::Vec2 at);
    // Puts `compositor` (and any earlier ones still standing) under the
    // newest wash, folded into one picture of `faceLayer` with them over it.
    void fold(CCMask* compositor, mk::Layer* faceLayer);
    // Every wash of the page goes, its targets with it; the face layer keeps
    // whatever else it holds.
    void clear();

    CCMask* compositor() const { return m_compositor; }
    // The folded picture of the page's earlier washes, or null.
    mk::RenderTexture* earlier() const { return m_earlier.get(); }

private:
    // The window pixels a compositor may change are all it draws.
    void showArea(const mk::Rect& brushBox);

    mk::Node* m_screen = nullptr;
    UndoHistory* m_history = nullptr;
    std::uint64_t m_serial = 0;
    float m_w = 0;
    float m_h = 0;
    mk::RefPtr<mk::Sprite> m_picture;
    CCMask* m_compositor = nullptr; // a child of the screen
    mk::Rect m_area;                // what it has rubbed, in window pixels
    bool m_madeOnPage = false;
    mk::RefPtr<mk::RenderTexture> m_earlier;
    std::vector<mk::RefPtr<CCMask>> m_unfolded; // only while folding is off
};
