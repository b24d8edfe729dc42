/*
 * Draws a single-coloured rectangle over the node's content area. The colour is kept as the node's
 * own tint and opacity and read back in draw, so later setColor and setOpacity calls change the
 * fill.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace mk {

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return mk::createWith<LayerColor>(&LayerColor::initWithColor, color, width, height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Replaces the window size that Layer::init has just set, so it has to come after that call.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    QuadCommand quad; // no texture: a solid quad
    quad.size = getContentSize();
    quad.transform = nodeToTarget;
    const Color3B& c = getColor();
    quad.color = {c.r, c.g, c.b, getOpacity()};
    quad.blend = m_blend;
    renderer.drawQuad(quad);
}

} // namespace mk
