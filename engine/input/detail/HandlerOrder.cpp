#include "engine/input/detail/HandlerOrder.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace mk::detail {

DrawOrder DrawOrder::ofRunningScene() {
    DrawOrder order;
    Director* director = Director::getInstance();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    if (scene && scene->isRunning()) order.number(scene);
    return order;
}

// Children are kept in drawing order: negative depths before their parent.
void DrawOrder::number(const Node* node) {
    if (!node->isRunning()) return;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        number(children[i]);
    m_index[node] = m_next++;
    for (; i < children.size(); ++i)
        number(children[i]);
}

int DrawOrder::indexOf(const Node* node) const {
    auto it = m_index.find(node);
    return it == m_index.end() ? -1 : it->second;
}

} // namespace mk::detail
