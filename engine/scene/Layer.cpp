/*
 * Builds a node whose content size is the director's window size at the moment init runs.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"

namespace mk {

Layer* Layer::create() {
    return mk::create<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace mk
