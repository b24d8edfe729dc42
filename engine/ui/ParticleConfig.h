#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Types.h"

#include <string>

namespace mk {

class PlistDictionary;

// What a particle emitter does, in gravity mode: how many particles, how often,
// how fast and where to, how long they live and how their colour, size and spin
// change. Angles are degrees counter-clockwise from +x; speeds points/s;
// gravity points/s^2. Every "...Var" is a symmetric random spread.
struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1;     // seconds of emission; -1 emits for ever
    float emissionRate = 10; // particles per second
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float angle = 90, angleVar = 0;
    float life = 1, lifeVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    float startSize = 8, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0; // -1 keeps the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Vec2 sourcePosition; // where the description places the emitter
    Vec2 posVar;         // spread of the emission point around the emitter
    BlendFunc blend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    std::string textureFileName;
    std::string textureImageData; // base64 of a (gzipped) picture, optional

    // Reads the usual description keys; out-of-range values are clamped and
    // missing ones keep the defaults above. `what` names the file in log lines.
    static ParticleConfig fromPlist(const PlistDictionary& dict, const std::string& what);
    // Clamps every field into its range, logging each change.
    void clamp(const std::string& what);
};

} // namespace mk
