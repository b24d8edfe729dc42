#pragma once

namespace mk {
class Scene;
}

namespace examples {

// A small scene that shows the engine at work: pictures with their blend and
// tint, actions, and a render texture revealed by a brush.
mk::Scene* createEngineShowcaseScene();

} // namespace examples
