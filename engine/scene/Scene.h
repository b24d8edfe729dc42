#pragma once

#include "engine/scene/Node.h"

namespace mk {

// The root of what the director shows: window-sized at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace mk
