#pragma once

namespace mk {
class Scene;
}

namespace examples {

// The two mask compositors at work on a drawn face: a finger that starts on
// the upper half rubs a green clay mask on (CCMask reveals it), one that
// starts on the lower half rubs pimples away (CCMaskSpa erases them). Strokes
// are split into points at most gw(20) apart, as the screens do.
mk::Scene* createMaskShowcaseScene();

} // namespace examples
