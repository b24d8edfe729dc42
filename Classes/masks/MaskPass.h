#pragma once

// The drawing both compositors share: a window-sized target, and the passes
// that capture a node into it and rub a brush over it. A rub multiplies the
// target's alpha by (1 - brush alpha) and leaves its colour alone.

#include "engine/base/Geometry.h"
#include "engine/render/Types.h"

#include <vector>

namespace mk {
class Node;
class RenderTexture;
class Sprite;
} // namespace mk

namespace maskpass {

// The brush erases target alpha: {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}.
inline constexpr mk::BlendFunc kBrushBlend{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};

// A target of (integer part of width) x (integer part of height) pixels,
// centred on the window and shown with `display`. Null, with a log line, when
// it cannot be made.
mk::RenderTexture* makeTarget(float width, float height, const mk::BlendFunc& display);

// One pass: begin the target (cleared to `clear` when given, content kept
// otherwise), draw the object if there is one, rub the brush, end.
// With `straight`, a sprite object is copied into the target as it is
// (colour and alpha replace what is there): a target shown with
// {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA} then looks exactly like the sprite,
// soft edges included, however often it is captured.
void capture(mk::RenderTexture* target, const mk::Color4F* clear, mk::Node* object,
             mk::Sprite* brush, bool straight = false);

// One pass that draws only the brush.
void rub(mk::RenderTexture* target, mk::Sprite* brush);
// One pass that draws the brush at each point in turn (left at the last).
void rubAt(mk::RenderTexture* target, mk::Sprite* brush, const std::vector<mk::Vec2>& points);

} // namespace maskpass
