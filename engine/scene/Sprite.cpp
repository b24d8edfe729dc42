/*
 * Builds a sprite from a file or a texture and draws it as one quad. Creation by file gets the
 * texture from the cache, and the paths that have a texture end in the initWithTexture() that
 * takes a rectangle, which stores both and sets the content size. draw() then combines that state
 * with the node's transform, colour and opacity.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace mk {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::create() {
    // A plain sprite always comes out, whatever the node's init says.
    return mk::createWith<Sprite>([](Sprite& s) {
        s.init();
        return true;
    });
}

Sprite* Sprite::create(const std::string& file) {
    return mk::createWith<Sprite>(&Sprite::initWithFile, file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return mk::createWith<Sprite>([&](Sprite& s) {
        Texture2D* texture = TextureCache::instance().addImage(file);
        if (texture && s.initWithTexture(texture, rect)) return true;
        log("Sprite: cannot make a sprite of \"%s\"", file.c_str());
        return false;
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return mk::createWith<Sprite>([texture](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return mk::createWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture, rect); });
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (!texture) {
        log("Sprite: cannot make a sprite of \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: no texture to make a sprite of");
        return false;
    }
    Size s = texture->contentSize();
    return initWithTexture(texture, Rect(0, 0, s.width, s.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    if (!texture) {
        log("Sprite: no texture to make a sprite of");
        return false;
    }
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Read before the assignment changes it. Setting null keeps the old rectangle, but the next
    // texture then counts as a first one and is shown whole.
    const bool hadNone = !m_texture;
    m_texture = texture;
    if (hadNone && texture) {
        Size s = texture->contentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!m_texture) return;
    // The size comes from the node, not from the texture rectangle, so a content size set after
    // setTextureRect() stretches the picture.
    const Size& size = getContentSize();
    QuadCommand quad;
    quad.texture = m_texture.get();
    quad.textureRect = m_textureRect;
    quad.size = size;
    quad.transform = nodeToTarget;
    if (m_flipX) {
        // Mirrors x inside the sprite before the node's transform applies: at width 100, x = 30
        // goes to 100 - 30 = 70, so the quad keeps its place.
        quad.transform = AffineTransform{-1, 0, 0, 1, size.width, 0}.then(nodeToTarget);
    }
    const Color3B& c = getColor();
    quad.color = {c.r, c.g, c.b, getOpacity()};
    quad.blend = m_blend;
    // Two flips cancel out: a bottom-up texture on a sprite flipped in y needs none.
    quad.flipY = m_flipY != m_rowsBottomUp;
    renderer.drawQuad(quad);
}

} // namespace mk
