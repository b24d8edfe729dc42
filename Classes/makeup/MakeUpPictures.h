#pragma once

#include <string>

namespace mk {
class Node;
class Sprite;
} // namespace mk

// How the make-up screen's parts make and change their pictures.
namespace makeup {
// A multi-resolution sprite of `file` at (x, y), added to `parent` at `depth`
// when there is a parent; null (logged by the sprite) when the file is missing.
mk::Sprite* addSprite(mk::Node* parent, const std::string& file, int depth, float x, float y);
// Gives `sprite` the picture of `file` through the texture cache, in full.
void setPicture(mk::Sprite* sprite, const std::string& file);
// "%s%d.png" with `prefix` and n.
std::string numbered(const char* prefix, int n);
// The height of an overlay of the face (eyes, brows, liner, lashes, a colour)
// that the design screen places at the fraction f of its height, in a window
// of w x h: f·h. On the tall device the face keeps the width's scale about
// its centre (0.4 h), so its overlays keep their distance from that centre at
// the same scale and sit on her as they do on the design screen.
float faceOverlayY(float f, float w, float h);
} // namespace makeup
