#pragma once

#include "engine/scene/Layer.h"

// The cross-promotion pop-up. This first version has nothing to show: it
// stays an empty layer above the screen it was added to.
class ShowCrossPromo : public mk::Layer {
public:
    static ShowCrossPromo* create();
    bool init() override;
    void createScreen();

protected:
    ShowCrossPromo() = default;
};
