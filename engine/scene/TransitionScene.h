#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace mk {

class Director;

// A scene that shows the change from the running scene to another over a
// duration. The incoming scene enters when the transition starts (its timers
// and actions run during it); the outgoing one exits, and is cleaned up
// when it is being replaced, when it ends. Subclasses draw.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return m_in.get(); }
    Scene* getOutScene() const { return m_out.get(); }
    float getDuration() const { return m_duration; }
    // 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* scene);

private:
    friend class Director;
    void start(Scene* outgoing, bool cleanupOutgoing);
    void advance(float dt) { m_elapsed += dt; }
    // Ends the change: the outgoing scene exits; returns the incoming one.
    RefPtr<Scene> finish();

    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    float m_duration = 0;
    double m_elapsed = 0;
    bool m_cleanupOut = true;
};

} // namespace mk
