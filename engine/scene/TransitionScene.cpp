/*
 * Holds both scenes of a change and passes enter, exit and cleanup on to them. start() takes the
 * outgoing scene and resets the clock that getProgress() and isFinished() read; finish() lets go
 * of the outgoing scene and hands over the incoming one. The isRunning() checks keep a scene from
 * entering or exiting twice.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/scene/detail/TimeEpsilon.h"

#include <algorithm>

namespace mk {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!Scene::init()) return false;
    if (!scene) {
        log("TransitionScene: no scene to change to");
        return false;
    }
    m_in = scene;
    m_duration = std::max(0.0f, duration);
    return true;
}

float TransitionScene::getProgress() const {
    // Keeps a zero duration, which negative ones become, from dividing by zero.
    if (m_duration <= 0) return 1;
    return static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

bool TransitionScene::isFinished() const {
    return m_elapsed + detail::kTimeEpsilon >= m_duration;
}

void TransitionScene::start(Scene* outgoing, bool cleanupOutgoing) {
    m_out = outgoing;
    m_cleanupOut = cleanupOutgoing;
    m_elapsed = 0;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_in && !m_in->isRunning()) m_in->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Only when the run ends mid-change: finish() has let go of both otherwise.
    if (m_out && m_out->isRunning()) m_out->onExit();
    if (m_in && m_in->isRunning()) m_in->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (m_out && m_cleanupOut) m_out->cleanup();
    if (m_in) m_in->cleanup();
}

RefPtr<Scene> TransitionScene::finish() {
    if (m_out) {
        if (m_out->isRunning()) m_out->onExit();
        if (m_cleanupOut) m_out->cleanup();
        m_out.reset();
    }
    // The move empties m_in, so a later onExit() or cleanup() here leaves the incoming scene
    // alone.
    return std::move(m_in);
}

} // namespace mk
