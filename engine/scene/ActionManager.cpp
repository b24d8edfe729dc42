/*
 * Keeps one entry per target, found through a hash map and stepped in list order. Adding fills a
 * slot; removing empties it and stops the action, and update() takes finished actions out through
 * the same detach(). While m_updating is above zero, forgotten entries stay allocated, so the raw
 * Entry pointers noted by update() remain usable. Because stop() may call back into the manager,
 * the removal paths finish their bookkeeping before calling it.
 */
#include "engine/scene/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace mk {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

// Leaves the entry in m_entries, which a caller may be looping over. An action added to the same
// target later gets a fresh entry at the end of the list.
void ActionManager::forget(Entry& entry) {
    entry.gone = true;
    entry.live = 0;
    m_byTarget.erase(entry.target);
    m_needsCompaction = true;
}

void ActionManager::detach(Entry& entry, std::size_t index) {
    // This local now owns the reference, so the action outlives its own stop() even if the slot
    // held the last one.
    RefPtr<Action> action = std::move(entry.actions[index]);
    // Copied now, because a removal made from inside stop() can compact and destroy the entry.
    const Node* target = entry.target;
    m_needsCompaction = true;
    // With three actions removed in one frame, the list keeps three slots while live goes 2, 1, 0;
    // the last removal forgets the entry.
    if (--entry.live == 0) forget(entry);
    // Stopping may run game code that removes more; `entry` is not used after it.
    if (action->getTarget() == target) action->stop();
    if (!m_updating) compact();
}

void ActionManager::compact() {
    if (!m_needsCompaction || m_updating) return;
    m_needsCompaction = false;
    for (auto& e : m_entries) {
        if (e->gone) continue;
        auto& a = e->actions;
        a.erase(std::remove(a.begin(), a.end(), nullptr), a.end());
    }
    // Entries dropped here are in no lookup any more; their actions were stopped.
    m_entries.erase(
        std::remove_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->gone; }),
        m_entries.end());
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: addAction needs an action and a target; ignored");
        return;
    }
    if (action->getTarget()) {
        log("ActionManager: the action is already running; run a clone of it instead");
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        m_entries.push_back(std::make_unique<Entry>());
        entry = m_entries.back().get();
        entry->target = target;
        entry->paused = paused;
        m_byTarget[target] = entry;
    }
    // Stored and counted before the start, so code run by startWithTarget() already finds the
    // action through the lookups.
    entry->actions.emplace_back(action);
    ++entry->live;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action that is not running has a null target, which addAction never enters in the map, so
    // the call does nothing.
    Entry* entry = find(action->getTarget());
    if (!entry) return;
    auto& actions = entry->actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].get() == action) {
            detach(*entry, i);
            return;
        }
    }
}

// Takes out the first match in the order of adding; later actions with the same tag stay.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            detach(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    std::vector<RefPtr<Action>> actions;
    // Emptied and forgotten before the first stop(): a call-back then sees a target without
    // actions, and whatever it adds goes into a new entry, not into this loop.
    actions.swap(entry->actions);
    forget(*entry);
    for (auto& action : actions)
        if (action && action->getTarget() == target) action->stop();
    compact();
}

void ActionManager::removeAllActions() {
    // Collected from all entries first, since stop() may add or remove entries and so invalidate a
    // loop over m_entries.
    std::vector<std::pair<const Node*, std::vector<RefPtr<Action>>>> stopping;
    for (auto& e : m_entries) {
        if (e->gone) continue;
        stopping.emplace_back(e->target, std::move(e->actions));
        e->actions.clear();
        forget(*e);
    }
    for (auto& [target, actions] : stopping)
        for (auto& action : actions)
            if (action && action->getTarget() == target) action->stop();
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions)
        if (action && action->getTag() == tag) return action.get();
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    // The slot count would be too high during a frame, when emptied slots are still in the list.
    return entry ? static_cast<unsigned>(entry->live) : 0u;
}

// A target without an entry has nowhere to keep the state, so pausing it before its first action
// has no effect.
void ActionManager::pauseTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    // Work on a copy: a step may stop actions, start new ones or remove nodes.
    // The nodes are kept alive until every step of this frame is done, so an
    // action may remove its own node from inside its callback. Entries live on
    // (at most emptied) until the compaction after the last step, so the
    // entry and slot noted here stay valid to look at.
    struct Item {
        Entry* entry;
        std::size_t slot;
        RefPtr<Action> action;
    };
    std::vector<Item> items;
    std::vector<RefPtr<Node>> targets;
    for (const auto& e : m_entries) {
        if (e->paused || e->gone) continue;
        targets.emplace_back(e->target);
        for (std::size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i]) items.push_back({e.get(), i, e->actions[i]});
    }
    // A counter rather than a flag: a nested update() leaves it above zero, and compaction waits
    // for the outermost call.
    ++m_updating;
    for (Item& item : items) {
        Entry& entry = *item.entry;
        Action* action = item.action.get();
        // Tested again before each step, because an earlier action of this frame may have paused
        // or emptied the entry.
        if (entry.gone || entry.paused) continue;
        if (action->getTarget() != entry.target) continue; // stopped meanwhile
        action->step(dt);
        if (action->getTarget() != entry.target || !action->isDone()) continue;
        // The step may have emptied the slot or swapped the whole list away, so the index is used
        // only if this action is still there.
        if (!entry.gone && item.slot < entry.actions.size() &&
            entry.actions[item.slot].get() == action)
            detach(entry, item.slot);
    }
    --m_updating;
    compact();
}

} // namespace mk
