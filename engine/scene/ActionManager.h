#pragma once

#include "engine/base/RefPtr.h"

#include <memory>
#include <vector>

namespace mk {

class Action;
class Node;

// The running actions of every node, stepped once a frame. Holds a reference
// to each action, not to the nodes: a node's actions go when it is cleaned up
// or destroyed.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` applies when the target has no
    // action yet (nodes pass "not in the running scene"). Passing false runs
    // the action on a node that is not in any scene.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every target that is not paused. Actions may
    // start, stop and destroy actions and nodes freely; an action started
    // during this call is first stepped in the next one.
    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        bool paused = false;
        std::vector<RefPtr<Action>> actions;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    // Takes one action out of its entry (stopping it), dropping the entry when empty.
    void detach(Entry& entry, std::size_t index);

    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace mk
