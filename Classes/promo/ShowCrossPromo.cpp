#include "promo/ShowCrossPromo.h"

#include "engine/base/Log.h"

ShowCrossPromo* ShowCrossPromo::create() {
    auto* popup = new ShowCrossPromo();
    if (!popup->init()) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool ShowCrossPromo::init() {
    if (!mk::Layer::init()) return false;
    mk::log("SHow Cros promotion");
    createScreen();
    return true;
}

void ShowCrossPromo::createScreen() {
    mk::log("SHow Cros promotion 2");
}
