#pragma once

#include <span>

namespace mk {
class Node;
class Sprite;
} // namespace mk

namespace makeup {

// The face picture the closet receives: the running scene drawn off-screen
// with the interface (`hidden`) out of sight and the made-up face as the
// player sees it, cut out along the face picture and standing on the closet
// backdrop instead of the vanity room. Saved through the face hand-off
// (shell/FaceHandOff.h); everything shows again as it was before, within the
// same frame.
void photographFace(mk::Node* screen, const mk::Sprite* face, std::span<mk::Node* const> hidden,
                    float w, float h);

} // namespace makeup
