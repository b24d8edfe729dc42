/*
 * Makes a scene as large as the director's window, whose size is read once, after the node's own
 * init succeeds.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/scene/Director.h"

namespace mk {

Scene* Scene::create() {
    return mk::create<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace mk
