#pragma once

#include <utility>
#include <vector>

namespace mk {
class Node;
}

namespace mk::detail {

// Where each node of the running scene comes in drawing order, so that among
// handlers of equal priority the one drawn on top hears a touch first.
class DrawOrder {
public:
    // Numbers the running scene's nodes; empty when there is no running scene.
    static DrawOrder ofRunningScene();
    // The same into this object, reusing its storage: touch events renumber
    // on every move without allocating.
    void numberRunningScene();

    // True when the node is running and belongs to the running scene.
    bool contains(const Node* node) const { return indexOf(node) >= 0; }
    // Larger is drawn later (further on top); -1 for nodes not in the scene.
    int indexOf(const Node* node) const;

private:
    void number(const Node* node);
    // Sorted by node once numbered, for binary search.
    std::vector<std::pair<const Node*, int>> m_index;
    int m_next = 0;
};

} // namespace mk::detail
