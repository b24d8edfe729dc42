#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"
#include "engine/scene/Node.h"

#include <string>

namespace mk {

// A textured quad: the texture rectangle of its texture, sized to that
// rectangle, anchored at its centre. It keeps its texture alive.
class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a texture).
    static Sprite* create();
    // Null, with a log line, when the picture is missing or cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // Swaps the picture and keeps the texture rectangle (and so the size),
    // except that a sprite without a texture takes the whole new picture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // Part of the texture shown, texture pixels from its top left; the
    // content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // Mirror the picture within the sprite's rectangle.
    void setFlipX(bool flip) { m_flipX = flip; }
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipY() const { return m_flipY; }
    // The texture holds its rows bottom first (a render target's texture);
    // the sprite then shows it upright.
    void setTextureRowsBottomUp(bool bottomUp) { m_rowsBottomUp = bottomUp; }
    bool isTextureRowsBottomUp() const { return m_rowsBottomUp; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    friend struct detail::Creator;
    Sprite();

private:
    RefPtr<Texture2D> m_texture;
    Rect m_textureRect;
    BlendFunc m_blend = BlendFunc::normal();
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_rowsBottomUp = false;
};

} // namespace mk
