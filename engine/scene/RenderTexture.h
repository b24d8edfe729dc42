#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mk {

// An off-screen picture of a given pixel size that nodes are drawn into, shown
// through its display sprite. Between begin() and end(), `node->visit()`
// draws a node with its own transform and its children's but not its
// ancestors', in the target's pixels (origin bottom left): a node whose
// parents sit at the origin lands where it lands on screen.
//
// The node is w x h points, anchored at its centre; the display sprite
// (upright, default blend {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}) covers it.
// The sprite is drawn by this node but is not one of its children, so a
// screen may take it and add it elsewhere to keep a result; this node then
// stops drawing it.
class RenderTexture : public Node {
public:
    // Null, with a log line, when the target cannot be made.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);

    // Keeps the content.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole picture (begin with the colour, end).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return m_sprite.get(); }
    int pixelsWide() const;
    int pixelsHigh() const;

    // Writes an upright RGB PNG named `name` in the writable folder. The name
    // is a plain file name: one with a folder part or ".." is refused with a
    // log line.
    bool saveToFile(const std::string& name) const;
    // RGBA, top row first.
    std::vector<std::uint8_t> readPixels() const;
    // RGBA, bottom row first: the one read-back, for encodePNG elsewhere.
    std::vector<std::uint8_t> readPixelsBottomUp() const;

    // A part of the picture, and putting it back (see RenderTarget).
    std::vector<std::uint8_t> readArea(const PixelRect& area) const;
    void writeArea(const PixelRect& area, const std::uint8_t* rgba);

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    friend struct detail::Creator;
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    std::unique_ptr<RenderTarget> m_target;
    RefPtr<Sprite> m_sprite;
};

} // namespace mk
