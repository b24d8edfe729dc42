#pragma once

#include "engine/scene/Node.h"

namespace mk {

// The root of what the director shows: window-sized at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    friend struct detail::Creator;
    Scene() = default;
};

} // namespace mk
