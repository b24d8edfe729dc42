#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/ui/ParticleConfig.h"

#include <cstdint>
#include <vector>

namespace mk::detail {

struct Particle {
    Vec2 pos;      // relative to the emitter's origin at emission
    Vec2 startPos; // where the emitter stood (world space) when it emitted this one
    Vec2 velocity;
    float radialAccel = 0;
    float tangentialAccel = 0;
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0; // degrees, clockwise
    float deltaRotation = 0;
    float timeToLive = 0;
};

// The simulation of a gravity-mode particle emitter, free of nodes and
// drawing so that it can be stepped and checked on its own.
class ParticleEmitter {
public:
    ParticleEmitter(const ParticleConfig& config, std::uint64_t seed);

    // Emits what is due (while active) and moves every particle by dt;
    // particles whose life ran out are gone afterwards.
    void update(float dt, Vec2 emitterWorldPosition);
    void stop();
    void reset();

    bool isActive() const { return m_active; }
    // True when emission has ended and the last particle has died.
    bool isDone() const { return !m_active && m_particles.empty(); }
    float elapsed() const { return m_elapsed; }
    const std::vector<Particle>& particles() const { return m_particles; }
    const ParticleConfig& config() const { return m_config; }

private:
    void emit(Vec2 emitterWorldPosition);
    float spread(); // uniform in [-1, 1]

    ParticleConfig m_config;
    Random m_random;
    std::vector<Particle> m_particles;
    bool m_active = true;
    float m_elapsed = 0;
    float m_emitCounter = 0;
};

} // namespace mk::detail
