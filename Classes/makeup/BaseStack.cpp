#include "makeup/BaseStack.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "shell/UndoHistory.h"

#include <algorithm>

namespace {
// The baked picture replaces everything beneath it: a plain copy.
constexpr mk::BlendFunc kCopyBlend{GL_ONE, GL_ZERO};
} // namespace

BaseStack::~BaseStack() {
    release();
}

void BaseStack::start(mk::Node* layer, mk::Sprite* background, mk::Sprite* face, bool bake) {
    m_bake = bake;
    m_layer = layer;
    m_root = mk::Node::create();
    if (background) m_root->addChild(background, 0);
    if (face) m_root->addChild(face, 0);
    if (m_layer) m_layer->addChild(m_root.get(), 0);
}

void BaseStack::moveTo(mk::Node* to) {
    if (!to || to == m_layer || !m_root) return;
    // Without the stack beneath them the baked previews would show the face
    // as it was: they go (the preview's mask keeps what it rubbed).
    dropPreviews();
    if (m_layer) m_layer->removeChild(m_root.get(), true);
    to->addChild(m_root.get(), 0);
    for (const auto& result : m_pending) {
        if (result->getParent()) result->getParent()->removeChild(result.get(), true);
        to->addChild(result.get(), 0);
    }
    m_layer = to;
    settle();
}

void BaseStack::addResult(mk::Sprite* result) {
    if (!result || !m_layer) return;
    if (m_previewLayer == m_layer) dropPreviews();
    if (result->getParent()) result->getParent()->removeChild(result, true);
    m_layer->addChild(result, 0);
    m_pending.emplace_back(result);
    ++m_resultCount;
    settle();
}

bool BaseStack::holds(const mk::Node* node) const {
    if (node && node == m_root.get()) return true;
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [node](const auto& result) { return result.get() == node; });
}

void BaseStack::addPreview(mk::Sprite* result, mk::Node* layer) {
    if (!result || !layer) return;
    mk::RefPtr<mk::Sprite> keep(result);
    if (result->getParent()) result->getParent()->removeChild(result, true);
    layer->addChild(result, 3);
    if (!m_bake || layer != m_layer) return; // stays a picture of its own
    if (!m_previews || m_previewLayer != layer) {
        dropPreviews();
        const mk::Size win = mk::Director::getInstance()->getWinSize();
        m_previews =
            mk::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        if (!m_previews) return;
        m_previewLayer = layer;
        m_previews->beginWithClear(0, 0, 0, 0);
        layer->visit();
        m_previews->end();
        // Earlier previews are in the picture now.
        const std::vector<mk::Node*> children = layer->getChildren();
        for (mk::Node* child : children)
            if (child->getZOrder() == 3) layer->removeChild(child, true);
        mk::Sprite* picture = m_previews->getSprite();
        picture->setBlendFunc(kCopyBlend);
        layer->addChild(picture, 3);
        foldWaitingResults();
        return;
    }
    forgetStrokesOf(result);
    m_previews->begin();
    result->visit();
    m_previews->end();
    layer->removeChild(result, true);
}

void BaseStack::forgetStrokesOf(mk::Sprite* result) const {
    // Baked, its strokes are the face's now: the steps that kept them let go.
    if (m_history)
        if (mk::RenderTexture* kept = m_history->keptShownBy(result)) m_history->forget(kept);
}

void BaseStack::foldWaitingResults() {
    // The previews' picture covers the whole layer now, so results waiting
    // behind a picture in it no longer show on their own. The previews last
    // only while the stack stays here, and when it leaves, the results land
    // right after the face and are baked into it: bake them now, with the
    // same draws, and let go of their targets at once.
    if (m_pending.empty()) return;
    std::vector<mk::Sprite*> all;
    all.reserve(m_pending.size());
    for (const auto& result : m_pending)
        all.push_back(result.get());
    bake(all);
}

void BaseStack::dropPreviews(const mk::Node* layer) {
    if (layer && layer != m_previewLayer) return;
    if (m_previews && m_previewLayer) m_previewLayer->removeChild(m_previews->getSprite(), true);
    m_previews.reset();
    m_previewLayer = nullptr;
}

void BaseStack::drawInto() const {
    // Baked previews hold what the whole layer shows, the stack included.
    if (m_previews && m_previewLayer == m_layer) {
        m_previews->getSprite()->visit();
        return;
    }
    // The pending results sit in the layer, after the root.
    if (m_root) m_root->visit();
    for (const auto& result : m_pending)
        result->visit();
}

void BaseStack::setVisible(bool visible) {
    if (m_root)
        for (mk::Node* child : m_root->getChildren())
            child->setVisible(visible);
    for (const auto& result : m_pending)
        result->setVisible(visible);
    if (m_previews) m_previews->getSprite()->setVisible(visible);
}

void BaseStack::release() {
    dropPreviews();
    for (const auto& result : m_pending)
        if (result->getParent()) result->getParent()->removeChild(result.get(), true);
    m_pending.clear();
    if (m_baked && m_root) m_root->removeChild(m_baked->getSprite(), true);
    m_baked.reset();
}

void BaseStack::settle() {
    if (!m_bake || !m_layer || !m_root || m_pending.empty()) return;
    const auto& children = m_layer->getChildren();
    auto at = std::find(children.begin(), children.end(), m_root.get());
    if (at == children.end()) return;
    // The results that draw straight after the stack: hidden nodes between
    // them draw nothing, anything visible ends the run.
    std::vector<mk::Sprite*> run;
    for (++at; at != children.end() && run.size() < m_pending.size(); ++at) {
        if (*at == m_pending[run.size()].get())
            run.push_back(m_pending[run.size()].get());
        else if ((*at)->isVisible())
            break;
    }
    if (!run.empty()) bake(run);
}

void BaseStack::bake(const std::vector<mk::Sprite*>& run) {
    if (!m_baked) {
        const mk::Size win = mk::Director::getInstance()->getWinSize();
        mk::RenderTexture* target =
            mk::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        if (!target) {
            mk::log("makeUp: no target to bake the face into; results stay as they are");
            return;
        }
        m_baked = target;
        // The background is opaque and covers the window, so what the stack
        // leaves on screen does not depend on what was drawn before it.
        m_baked->beginWithClear(0, 0, 0, 0);
        m_root->visit();
        m_baked->end();
        m_root->removeAllChildrenWithCleanup(true);
        mk::Sprite* picture = m_baked->getSprite();
        picture->setBlendFunc(kCopyBlend);
        m_root->addChild(picture, 0);
    }
    for (mk::Sprite* result : run)
        forgetStrokesOf(result);
    m_baked->begin();
    for (mk::Sprite* result : run)
        result->visit();
    m_baked->end();
    for (mk::Sprite* result : run)
        m_layer->removeChild(result, true);
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(run.size()));
}
