#include "shell/ScreenExit.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "shell/HostBridge.h"
#include "shell/ScreenGate.h"

void ScreenExit::sayGoodbye() const {
    HostBridge::sendMessage("finishFlurry", "screenName", m_screenName);
}

bool ScreenExit::leaveFor(ScreenGate& gate, mk::Scene* next) const {
    if (!next) return false;
    gate.leave();
    mk::Director::getInstance()->replaceScene(mk::TransitionFade::create(1.0f, next));
    return true;
}

void ScreenExit::startAfresh(ScreenGate& gate, mk::Node* screen, const std::function<void()>& letGo,
                             mk::Scene* (*makeFresh)()) const {
    gate.leave();
    gate.setReady(false);
    if (letGo) letGo();
    screen->stopAllActions();
    screen->unscheduleAllSelectors();
    screen->removeAllChildrenWithCleanup(true);
    if (mk::Scene* fresh = makeFresh ? makeFresh() : nullptr)
        mk::Director::getInstance()->pushScene(fresh);
}
