#include "engine/scene/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace mk {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) {
    for (auto& e : m_entries)
        if (e->target == target) return e.get();
    return nullptr;
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    for (const auto& e : m_entries)
        if (e->target == target) return e.get();
    return nullptr;
}

void ActionManager::detach(Entry& entry, std::size_t index) {
    RefPtr<Action> action = entry.actions[index];
    entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
    const Node* target = entry.target;
    if (entry.actions.empty()) {
        m_entries.erase(std::find_if(m_entries.begin(), m_entries.end(),
                                     [&](const auto& e) { return e.get() == &entry; }));
    }
    if (action->getTarget() == target) action->stop();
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
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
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

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]->getTag() == tag) {
            detach(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const auto& e) { return e->target == target; });
    if (it == m_entries.end()) return;
    std::unique_ptr<Entry> entry = std::move(*it);
    m_entries.erase(it);
    for (auto& action : entry->actions)
        if (action->getTarget() == target) action->stop();
}

void ActionManager::removeAllActions() {
    std::vector<std::unique_ptr<Entry>> entries;
    entries.swap(m_entries);
    for (auto& entry : entries)
        for (auto& action : entry->actions)
            if (action->getTarget() == entry->target) action->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return nullptr;
    for (const auto& action : entry->actions)
        if (action->getTag() == tag) return action.get();
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    return entry ? static_cast<unsigned>(entry->actions.size()) : 0u;
}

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
    // action may remove its own node from inside its callback.
    struct Item {
        Node* target;
        RefPtr<Action> action;
    };
    std::vector<Item> items;
    std::vector<RefPtr<Node>> targets;
    for (const auto& e : m_entries) {
        if (e->paused) continue;
        targets.emplace_back(e->target);
        for (const auto& a : e->actions)
            items.push_back({e->target, a});
    }
    for (Item& item : items) {
        Action* action = item.action.get();
        if (action->getTarget() != item.target) continue; // stopped meanwhile
        const Entry* entry = find(item.target);
        if (!entry || entry->paused) continue;
        action->step(dt);
        if (action->getTarget() != item.target || !action->isDone()) continue;
        if (Entry* e = find(item.target)) {
            for (std::size_t i = 0; i < e->actions.size(); ++i) {
                if (e->actions[i].get() == action) {
                    detach(*e, i);
                    break;
                }
            }
        }
    }
}

} // namespace mk
