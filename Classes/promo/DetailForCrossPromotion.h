#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace mk {
class Layer;
}
class helping;

// Fetches the promotion feed once per run. This first version asks the host for
// the device facts and hears its answer; fetching and storing the feed come next.
class DetailForCrossPromotion : public mk::Node {
public:
    static DetailForCrossPromotion* create();

    // Called by the main menu with its layer. The host's answer comes back to
    // this object, not to the layer, which may be gone by then.
    void callForInformation(mk::Layer* layer);
    // The host's answer to "getInformationOfDevice"; its arguments are not read.
    void getInformationOfDevice(mk::Node* node, mk::Ref* data);

protected:
    DetailForCrossPromotion() = default;

private:
    mk::RefPtr<helping> m_helping;
};
