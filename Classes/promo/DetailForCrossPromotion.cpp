#include "promo/DetailForCrossPromotion.h"

#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"
#include "shell/HostBridge.h"
#include "shell/helping.h"

DetailForCrossPromotion* DetailForCrossPromotion::create() {
    auto* client = new DetailForCrossPromotion();
    if (!client->init()) {
        client->release();
        return nullptr;
    }
    client->autorelease();
    return client;
}

void DetailForCrossPromotion::callForInformation(mk::Layer* layer) {
    (void)layer;
    m_helping = helping::create();
    auto& store = mk::SettingsStore::instance();
    // Once per run: start-up sets the flag again.
    if (!store.getBoolForKey("shouldDownloadXML")) return;
    store.setBoolForKey("shouldDownloadXML", false);
    // The answer reaches us through the registration's target, which the
    // bridge keeps alive.
    HostBridge::addSelector(
        "HelloWorldSelectors", "getInformationOfDevice",
        [](mk::Node* target, mk::Ref* data) {
            if (auto* self = dynamic_cast<DetailForCrossPromotion*>(target))
                self->getInformationOfDevice(target, data);
        },
        this);
    HostBridge::sendMessage("getInformationOfDevice");
}

void DetailForCrossPromotion::getInformationOfDevice(mk::Node* node, mk::Ref* data) {
    (void)node;
    (void)data;
    mk::log("Called from native environment");
}
