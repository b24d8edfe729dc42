/*
 * Steps a set of particles through time without drawing them. Each update first emits what is due,
 * then advances the emitter's own clock, then moves the particles and removes the dead ones.
 * m_emitCounter carries unused time between updates, and random variation comes from m_random
 * through spread, so the order of those calls decides what a given seed produces.
 */
#include "engine/ui/detail/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mk::detail {
namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, std::uint64_t seed)
    : m_config(config), m_random(seed) {
    m_particles.reserve(static_cast<std::size_t>(std::max(0, m_config.maxParticles)));
}

float ParticleEmitter::spread() {
    // Stretches the random value so that 0 becomes -1 and 0.5 becomes 0; a "Var" setting is thus
    // the largest deviation to either side.
    return m_random.nextFloat() * 2.0f - 1.0f;
}

// Ends emission only; particles already alive play out their lives in update.
void ParticleEmitter::stop() {
    m_active = false;
    m_emitCounter = 0;
}

// The random generator is not seeded again, so a restarted run continues its sequence rather than
// repeating the first run.
void ParticleEmitter::reset() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

void ParticleEmitter::emit(Vec2 emitterWorldPosition) {
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    p.pos = {c.posVar.x * spread(), c.posVar.y * spread()};
    p.startPos = emitterWorldPosition;

    auto vary = [&](const Color4F& base, const Color4F& var) {
        // Braced initialisers are evaluated left to right, which fixes the order of the random
        // draws.
        return Color4F{clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
                       clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
    };
    const Color4F start = vary(c.startColor, c.startColorVar);
    const Color4F end = vary(c.endColor, c.endColorVar);
    p.color = start;
    // Avoids dividing by zero for a particle without life, which the same update removes again.
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                    (end.a - start.a) / ttl};

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    p.size = startSize;
    // An end size of -1 means the particle keeps its starting size.
    if (c.endSize == -1) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - startSize) / ttl;
    }
    const float startSpin = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    const float radians = (c.angle + c.angleVar * spread()) * std::numbers::pi_v<float> / 180.0f;
    const float speed = c.speed + c.speedVar * spread();
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    m_particles.push_back(p);
}

void ParticleEmitter::update(float dt, Vec2 emitterWorldPosition) {
    // Also turns away a NaN step, which would otherwise spread into every particle.
    if (!(dt > 0)) return;
    const auto maxCount = static_cast<std::size_t>(std::max(0, m_config.maxParticles));
    if (m_active && m_config.emissionRate > 0) {
        const float interval = 1.0f / m_config.emissionRate;
        // At a rate of 10 the interval is 0.1, so a step of 0.25 emits two particles and carries
        // 0.05 over to the next update.
        if (m_particles.size() < maxCount) m_emitCounter += dt;
        while (m_particles.size() < maxCount && m_emitCounter > interval) {
            emit(emitterWorldPosition);
            m_emitCounter -= interval;
        }
        // A full system does not bank emissions for later.
        if (m_particles.size() >= maxCount) m_emitCounter = std::min(m_emitCounter, interval);
    }
    // Runs after emission, so the step that passes the duration still emits. A duration of -1
    // never ends.
    if (m_active) {
        m_elapsed += dt;
        if (m_config.duration != -1 && m_elapsed > m_config.duration) stop();
    }

    for (Particle& p : m_particles) {
        // Particles emitted in this update are aged and moved by the whole step as well.
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        Vec2 radial;
        const float len = p.pos.length();
        // A particle exactly at its origin has no outward direction, and dividing by its zero
        // length would give invalid numbers.
        if (len > 0) radial = p.pos * (1.0f / len);
        // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + m_config.gravity;
        // Velocity changes before position, so acceleration already counts in this step: from rest
        // with gravity y -10 and dt 0.1, velocity y becomes -1 and the particle moves by -0.1.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Removed after the loop, as erasing inside it would invalidate the iteration.
    std::erase_if(m_particles, [](const Particle& p) { return p.timeToLive <= 0; });
}

} // namespace mk::detail
