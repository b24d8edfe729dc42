#pragma once

#include "engine/render/Types.h"
#include "engine/scene/Layer.h"

namespace mk {

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    friend struct detail::Creator;
    LayerColor() = default;

private:
    BlendFunc m_blend = BlendFunc::normal();
};

} // namespace mk
