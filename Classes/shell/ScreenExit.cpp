/*
 * Sends a screen's goodbye and carries out its two ways of going, both marking the gate before the
 * scene changes.
 */
#include "shell/ScreenExit.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/ScreenGate.h"
#include "shell/ScreenTable.h"

void ScreenExit::sayGoodbye() const {
    HostBridge::sendMessage(host_message::kFinishFlurry, host_message::kScreenName, m_screenName);
}

bool ScreenExit::leaveFor(ScreenGate& gate, ScreenId next) const {
    // Checked before the gate is marked, so an unknown screen leaves it free for another command.
    if (!screen_table::find(next)) return false;
    gate.leave();
    return screen_table::open(next);
}

void ScreenExit::startAfresh(ScreenGate& gate, mk::Node* screen, const std::function<void()>& letGo,
                             mk::Scene* (*makeFresh)()) const {
    gate.leave();
    // Sound and save ask only for ready, so the leaving mark alone would not stop them.
    gate.setReady(false);
    if (letGo) letGo();
    screen->stopAllActions();
    screen->unscheduleAllSelectors();
    screen->removeAllChildrenWithCleanup(true);
    if (mk::Scene* fresh = makeFresh ? makeFresh() : nullptr)
        mk::Director::getInstance()->pushScene(fresh);
}
