/*
 * Maps design lengths to the window and sets node scales from them. The conversions read the
 * window size on each call, so results follow its current value, but a node scaled earlier keeps
 * its scale until it is scaled again.
 */
#include "shell/Utils.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

mk::Size windowSize() {
    return mk::Director::getInstance()->getWinSize();
}

// A box without area would give an infinite or undefined scale.
bool hasArea(const mk::Rect& box, const char* what) {
    // Written as "greater than zero" so that an undefined size is refused as well.
    if (box.size.width > 0 && box.size.height > 0) return true;
    mk::log("Utils: %s of a node with no size (%gx%g); scale kept", what,
            static_cast<double>(box.size.width), static_cast<double>(box.size.height));
    return false;
}

} // namespace

// The steps mix single and double precision on purpose: layouts tuned on the
// design screen depend on these exact roundings.
float Utils::getWidth(float x) {
    // For example, 384 becomes 50 percent, then 0.5, which is 320 in a window 640 wide.
    float fraction = x * 100.0f / 768.0f;
    auto scaled = static_cast<float>(static_cast<double>(fraction) / 100.0);
    return scaled * windowSize().width;
}

float Utils::getHeight(float y) {
    float fraction = y * 100.0f * (1.0f / 1024.0f);
    auto scaled = static_cast<float>(static_cast<double>(fraction) / 100.0);
    return scaled * windowSize().height;
}

void Utils::makeFullSize(mk::Node* node) {
    if (!node) {
        mk::log("Utils: makeFullSize without a node");
        return;
    }
    mk::Rect box = node->boundingBox();
    mk::Size win = windowSize();
    if (!hasArea(box, "makeFullSize")) return;
    node->setScaleX(win.width / box.size.width);
    node->setScaleY(win.height / box.size.height);
}

void Utils::makeMultiResolution(mk::Node* node) {
    if (!node) {
        mk::log("Utils: makeMultiResolution without a node");
        return;
    }
    mk::Rect box = node->boundingBox();
    if (!hasArea(box, "makeMultiResolution")) return;
    float w = box.size.width;
    float h = box.size.height;
    node->setScaleX(getWidth(w) / w);
    node->setScaleY(getHeight(h) / h);
    // The second step overrides the first: the scale ends uniform, W / 768.
    float w2 = node->boundingBox().size.width;
    // Stopping here avoids a division by zero and leaves the separate x and y scales set above.
    if (!(w2 > 0)) return;
    // The width cancels out, so the result does not depend on w2.
    node->setScale(getWidth(w2) / w2);
}

bool Utils::isTallDevice() {
    const mk::Size frame = mk::Director::getInstance()->getFrameSize();
    return frame.width == 1136.0f || frame.height == 1136.0f;
}

mk::Vec2 Utils::byTheFace(float fx, float fy, float w, float h) {
    if (!isTallDevice()) return {fx * w, fy * h};
    static constexpr float kFaceY = 0.4f;
    const float scale = w / 768.0f;
    // In a 640 x 1136 window, fy 0.5 gives 454.4 + 0.1 * 1024 * 0.8333, about 540, where the plain
    // fraction would give 568.
    return {fx * w, kFaceY * h + (fy - kFaceY) * 1024.0f * scale};
}
