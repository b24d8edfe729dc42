/*
 * Closes the gate, either until a deferred call can reopen it or, by the leaving mark, for good.
 */
#include "shell/ScreenGate.h"

#include "engine/scene/Node.h"

#include <utility>

void ScreenGate::pauseAfterPaging(mk::Node* screen, float seconds, std::function<void()> ended) {
    m_ready = false;
    if (screen) screen->runAfter(seconds, std::move(ended));
}

bool ScreenGate::leave() {
    if (m_leaving) return false;
    m_leaving = true;
    return true;
}
