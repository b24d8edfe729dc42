#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <vector>

class UndoHistory;

// The face as it travels between the make-up screen's drawing layers: the
// background, the face and every finished cosmetic result, drawn in that
// order, always together in one layer.
//
// Each finished result is a window-sized picture. Kept as they are, fifty
// colour changes hold fifty window-sized textures and draw fifty full-window
// layers a frame. So, when baking is on, every result that follows the stack
// directly in its layer's drawing order is drawn once into one target with
// the very draws the screen would make, and the target is shown in their
// place with a plain copy: the screen looks the same, pixel for pixel, and
// only that one target is kept. A result that something visible separates
// from the stack (an eyeliner picture during a preview) stays a picture of
// its own until a move brings it next to the stack again.
class BaseStack {
public:
    BaseStack() = default;
    BaseStack(const BaseStack&) = delete;
    BaseStack& operator=(const BaseStack&) = delete;
    ~BaseStack();

    // The history whose strokes of a result baking lets go of.
    void keepStepsIn(UndoHistory* history) { m_history = history; }
    // Puts the background and the face into `layer`, at depth 0.
    void start(mk::Node* layer, mk::Sprite* background, mk::Sprite* face, bool bake);

    // Whether the node is the stack's root or one of its results.
    bool holds(const mk::Node* node) const;
    // The layer that holds the stack now.
    mk::Node* layer() const { return m_layer; }
    // Moves the whole stack to `to` (at depth 0, in order); nothing happens
    // when it is there already.
    void moveTo(mk::Node* to);
    // A finished result joins the stack: added to the stack's layer at depth
    // 0 and kept in the list of results.
    void addResult(mk::Sprite* result);

    // An eyeliner or mascara preview of an earlier colour, finished into
    // `layer` at depth 3 (dropped with its preview). While the stack is in
    // that layer and baking is on, all such previews are baked into one target
    // that holds what the whole layer leaves on screen: the stack draws an
    // opaque copy first, so that picture does not depend on what lies beneath.
    void addPreview(mk::Sprite* result, mk::Node* layer);
    // Forgets the baked previews (of `layer` only, when one is named).
    void dropPreviews(const mk::Node* layer = nullptr);

    // Results not baked yet, in order (all of them when baking is off).
    std::size_t pendingResults() const { return m_pending.size(); }
    // Results finished since the start, baked or not.
    std::size_t resultCount() const { return m_resultCount; }
    // The baking target, or null before the first result is baked.
    mk::RenderTexture* bakedTarget() const { return m_baked.get(); }
    // The node that holds the background, face and baked picture.
    mk::Node* root() const { return m_root.get(); }

    // Draws the stack as the screen draws it (into a target between begin and end).
    void drawInto() const;
    // Hides (false) or shows again everything the stack draws.
    void setVisible(bool visible);

    // Lets go of every result and the baking target (a screen nobody will see again).
    void release();

    // Bakes the results that directly follow the stack in its layer (also
    // after something between them was hidden).
    void settle();

private:
    void bake(const std::vector<mk::Sprite*>& run);
    void foldWaitingResults();

    // The history lets go of the strokes of `result` as it is baked.
    void forgetStrokesOf(mk::Sprite* result) const;

    mk::Node* m_layer = nullptr;
    UndoHistory* m_history = nullptr;
    mk::RefPtr<mk::Node> m_root;
    std::vector<mk::RefPtr<mk::Sprite>> m_pending;
    mk::RefPtr<mk::RenderTexture> m_baked;
    mk::RefPtr<mk::RenderTexture> m_previews; // shown at depth 3 in m_previewLayer
    mk::Node* m_previewLayer = nullptr;
    std::size_t m_resultCount = 0;
    bool m_bake = true;
};
