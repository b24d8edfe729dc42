#pragma once

#include "engine/base/RefPtr.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace mk {

class Action;
class Node;

// The running actions of every node, stepped once a frame. Holds a reference
// to each action, not to the nodes: a node's actions go when it is cleaned up
// or destroyed.
//
// Removing an action only empties its slot; the lists are compacted once, in
// one pass, after the frame's steps (or at once outside a frame). So however
// many actions finish in one frame, taking them out costs one pass over them.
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
        bool gone = false; // every action removed; dropped at the next compaction
        std::size_t live = 0;
        std::vector<RefPtr<Action>> actions; // removed ones are null until compaction
    };

    Entry* find(const Node* target) const;
    // Empties one slot of an entry and stops its action; an entry left with no
    // action is forgotten for lookups at once.
    void detach(Entry& entry, std::size_t index);
    void forget(Entry& entry);
    // Drops emptied slots and entries; never while update() is stepping.
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries; // in the order targets got actions
    std::unordered_map<const Node*, Entry*> m_byTarget;
    bool m_needsCompaction = false;
    int m_updating = 0;
};

} // namespace mk
