/*
 * Walks the running scene's tree, pairs the nodes it reaches with their place in drawing order,
 * then sorts the pairs by address for binary search. Lookups reflect the tree as last numbered.
 */
#include "engine/input/detail/HandlerOrder.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <functional>

namespace mk::detail {

namespace {
// std::less orders unrelated pointers totally, which the built-in < does not promise.
bool byNode(const std::pair<const Node*, int>& a, const std::pair<const Node*, int>& b) {
    return std::less<const Node*>()(a.first, b.first);
}
} // namespace

DrawOrder DrawOrder::ofRunningScene() {
    DrawOrder order;
    order.numberRunningScene();
    return order;
}

void DrawOrder::numberRunningScene() {
    m_index.clear();
    m_next = 0;
    Director* director = Director::getInstance();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    if (scene && scene->isRunning()) number(scene);
    std::sort(m_index.begin(), m_index.end(), byNode);
}

// Children are kept in drawing order: negative depths before their parent.
void DrawOrder::number(const Node* node) {
    // Ends the walk for the whole subtree, so indexOf gives -1 for everything below too.
    if (!node->isRunning()) return;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Leaf children of the scene at depths -1, 0 and 2 get 0, 2 and 3; the scene gets 1.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        number(children[i]);
    m_index.emplace_back(node, m_next++);
    for (; i < children.size(); ++i)
        number(children[i]);
}

int DrawOrder::indexOf(const Node* node) const {
    auto it = std::lower_bound(m_index.begin(), m_index.end(), std::pair{node, 0}, byNode);
    return it != m_index.end() && it->first == node ? it->second : -1;
}

} // namespace mk::detail
