#pragma once

#include "engine/render/Types.h"
#include "engine/scene/TransitionScene.h"

namespace mk {

// Fades the outgoing scene to a colour (black by default) over the first half
// of the duration, then the incoming scene up from it over the second half.
class TransitionFade : public TransitionScene {
public:
    // Null, with a log line, when there is no scene.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = {0, 0, 0});

    void visit(Renderer& renderer, const AffineTransform& parentToTarget) override;

private:
    friend struct detail::Creator;
    TransitionFade() = default;
    Color3B m_fadeColor{0, 0, 0};
};

} // namespace mk
