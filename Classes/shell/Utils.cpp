#include "shell/Utils.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

mk::Size windowSize() {
    return mk::Director::getInstance()->getWinSize();
}

} // namespace

// The steps mix single and double precision on purpose: layouts tuned on the
// design screen depend on these exact roundings.
float Utils::getWidth(float x) {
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
    if (!node) return;
    mk::Rect box = node->boundingBox();
    mk::Size win = windowSize();
    if (box.size.width <= 0 || box.size.height <= 0) return;
    node->setScaleX(win.width / box.size.width);
    node->setScaleY(win.height / box.size.height);
}

void Utils::makeMultiResolution(mk::Node* node) {
    if (!node) return;
    mk::Rect box = node->boundingBox();
    float w = box.size.width;
    float h = box.size.height;
    if (w <= 0 || h <= 0) return;
    node->setScaleX(getWidth(w) / w);
    node->setScaleY(getHeight(h) / h);
    float w2 = node->boundingBox().size.width;
    if (w2 <= 0) return;
    node->setScale(getWidth(w2) / w2);
}
