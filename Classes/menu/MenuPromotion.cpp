#include "menu/MenuPromotion.h"

#include "engine/base/RefPtr.h"
#include "promo/DetailForCrossPromotion.h"

#include <vector>

namespace {

// Feed clients live for the rest of the run, one per main menu built.
std::vector<mk::RefPtr<DetailForCrossPromotion>>& feedClients() {
    static std::vector<mk::RefPtr<DetailForCrossPromotion>> clients;
    return clients;
}

} // namespace

void askForPromotion(mk::Layer* menu) {
    if (DetailForCrossPromotion* client = DetailForCrossPromotion::create()) {
        feedClients().push_back(client);
        client->callForInformation(menu);
    }
}
