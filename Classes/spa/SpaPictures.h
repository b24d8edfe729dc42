#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace mk {
class Float;
class Node;
} // namespace mk
class helping;

// The pictures of the spa that the treatments change: the face layer with the
// background, the face and the dirty face; the pimples and blackheads until
// their erasers take over; the six eyebrow hairs; and the towel and the shelf
// board around them.
class SpaPictures {
public:
    // The face layer, the screen's first child: what the washes capture.
    void makeFaceLayer(mk::Node* screen);
    // Background, face, dirty face, pimples and blackheads.
    void buildFace(mk::Node* screen, float w, float h);
    void buildHairs(mk::Node* screen, float w, float h);
    void buildTowelAndShelf(mk::Node* screen, float w, float h);

    mk::Layer* faceLayer() const { return m_faceLayer; }
    mk::Sprite* background() const { return m_background.get(); }
    void setBackground(mk::Sprite* sprite) { m_background = sprite; }
    mk::Sprite* dirtyFace() const { return m_dirtyFace; }
    mk::Sprite* hair(int i) const { return i >= 0 && i < 6 ? m_hairs[i] : nullptr; }

    // The dirty face goes for good (page 1 left).
    void dropDirtyFace();
    // Their erasers show them now.
    void dropPimples();
    void dropBlackheads();
    // The face layer holds the background and the face again, nothing else
    // (the dirty face and any wash picture go), and shows.
    void resetFaceLayer();

    // The first hair the tweezers' tip catches with the finger at (a, b) and
    // the tweezers' size, or null.
    mk::Sprite* hairCaught(float a, float b, mk::Float* w, mk::Float* h, int k,
                           helping& tests) const;
    // A caught hair falls to the bottom of the window in 5 s; caught again
    // while falling, it falls anew from where it is.
    // The tag of a hair's fall.
    static constexpr int kHairFallTag = 0x5fa11;
    static void fall(mk::Sprite* hair);

private:
    mk::Layer* m_faceLayer = nullptr; // a child of the screen
    mk::RefPtr<mk::Sprite> m_background;
    mk::RefPtr<mk::Sprite> m_face;
    mk::Sprite* m_dirtyFace = nullptr;
    mk::Sprite* m_pimples = nullptr;
    mk::Sprite* m_blackheads = nullptr;
    mk::Sprite* m_hairs[6] = {};
    mk::Sprite* m_towel = nullptr;
    mk::Sprite* m_shelfBoard = nullptr;
};
