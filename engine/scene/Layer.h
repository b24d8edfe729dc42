#pragma once

#include "engine/scene/Node.h"

namespace mk {

// A window-sized node at the origin; screens are layers.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    friend struct detail::Creator;
    Layer() = default;
};

} // namespace mk
