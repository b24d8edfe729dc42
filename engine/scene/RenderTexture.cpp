/*
 * Pairs an off-screen render target with a sprite showing its texture. Initialisation builds both,
 * taking the target from a shared pool when it can, and the destructor gives the target back.
 * Drawing, read-back and write calls forward to the target; without one they do nothing or return
 * an empty, zero or false result.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTargetPool.h"

namespace mk {

RenderTexture* RenderTexture::create(int width, int height) {
    return mk::createWith<RenderTexture>(&RenderTexture::initWithSize, width, height);
}

RenderTexture::~RenderTexture() {
    // The target outlives this node in the pool, so it must not go back while still active.
    if (m_target && m_target->isActive()) {
        log("RenderTexture: destroyed between begin and end; ending it");
        m_target->end();
    }
    // Another target of this size made in this frame may use it again.
    m_sprite.reset();
    render_target_pool::give(std::move(m_target));
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        log("RenderTexture: size %d x %d refused", width, height);
        return false;
    }
    std::unique_ptr<RenderTarget> target = render_target_pool::take(width, height);
    if (!target) target = std::make_unique<RenderTarget>(width, height);
    if (!target->isValid()) {
        log("RenderTexture: cannot make a %d x %d target", width, height);
        return false;
    }
    Sprite* sprite = Sprite::createWithTexture(target->texture());
    if (!sprite) return false;
    // The target's origin is bottom left, so its first row is the lowest; without this the picture
    // would show upside down.
    sprite->setTextureRowsBottomUp(true);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // In this node's space, from its lower left corner: a 200 x 100 picture puts the sprite at
    // (100, 50).
    sprite->setPosition(w * 0.5f, h * 0.5f);
    // Members are set only after the last step that can fail, so a refused init leaves them
    // untouched.
    m_sprite = sprite;
    m_target = std::move(target);
    setContentSize({w, h});
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void RenderTexture::begin() {
    if (m_target) m_target->begin();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (m_target) m_target->beginWithClear(r, g, b, a);
}

void RenderTexture::end() {
    if (m_target) m_target->end();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

int RenderTexture::pixelsWide() const {
    return m_target ? m_target->width() : 0;
}

int RenderTexture::pixelsHigh() const {
    return m_target ? m_target->height() : 0;
}

bool RenderTexture::saveToFile(const std::string& name) const {
    // Two dots are refused anywhere in the name, so "a..b.png" fails just as "../a.png" does.
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
        log("RenderTexture: \"%s\" is not a plain file name; not saved", name.c_str());
        return false;
    }
    if (!m_target) return false;
    return m_target->saveToPNG(files::writablePath() + name);
}

std::vector<std::uint8_t> RenderTexture::readPixels() const {
    return m_target ? m_target->readPixels() : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> RenderTexture::readPixelsBottomUp() const {
    return m_target ? m_target->readPixelsBottomUp() : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> RenderTexture::readArea(const PixelRect& area) const {
    return m_target ? m_target->readArea(area) : std::vector<std::uint8_t>{};
}

void RenderTexture::writeArea(const PixelRect& area, const std::uint8_t* rgba) {
    if (m_target) m_target->writeArea(area, rgba);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!m_sprite || m_sprite->getParent()) return;
    // OpenGL leaves the result undefined when a texture is sampled while it is being drawn into.
    if (m_target && m_target->isActive()) {
        log("RenderTexture: not drawn into itself");
        return;
    }
    // The sprite has no parent here, so this node's transform stands in for the parent's.
    m_sprite->visit(renderer, nodeToTarget);
}

} // namespace mk
