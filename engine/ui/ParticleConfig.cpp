/*
 * Builds a particle description from a property list and forces its numbers into usable ranges.
 * fromPlist() reads the keys, using defaults for absent ones, and then calls clamp(). The emission
 * rate is settled last because it may be derived from the clamped particle count and lifetime. Bad
 * values are logged and replaced rather than refused, so the caller gets a config in every case.
 */
#include "engine/ui/ParticleConfig.h"

#include "engine/base/Log.h"
#include "engine/ui/PlistDictionary.h"

#include <algorithm>
#include <cmath>

namespace mk {
namespace {

constexpr int kMaxParticles = 10000;
constexpr float kMaxRate = 100000;
constexpr float kMaxMagnitude = 1e6f;

// A finite value moves to the nearer limit, while NaN and both infinities take the fallback. The
// fallback is not held to the limits, which lets endSize fall back to -1 although its range starts
// at 0.
void clampFloat(float& v, float lo, float hi, float fallback, const char* name,
                const std::string& what) {
    if (!std::isfinite(v)) {
        log("particles %s: %s is not a number, using %g", what.c_str(), name,
            static_cast<double>(fallback));
        v = fallback;
        return;
    }
    if (v < lo || v > hi) {
        const float c = std::clamp(v, lo, hi);
        log("particles %s: %s %g out of range, using %g", what.c_str(), name,
            static_cast<double>(v), static_cast<double>(c));
        v = c;
    }
}

// The channel is added to the name so that the log points at one number, such as "startColor red".
void clampColor(Color4F& c, const char* name, const std::string& what) {
    const std::string n(name);
    clampFloat(c.r, 0, 1, 1, (n + " red").c_str(), what);
    clampFloat(c.g, 0, 1, 1, (n + " green").c_str(), what);
    clampFloat(c.b, 0, 1, 1, (n + " blue").c_str(), what);
    clampFloat(c.a, 0, 1, 1, (n + " alpha").c_str(), what);
}

bool isBlendFactor(double v) {
    // Checked before the cast: a negative or huge number has no GLenum value.
    if (!(v >= 0 && v <= 0xffff)) return false;
    const auto f = static_cast<GLenum>(v);
    // The cast drops a fraction, so comparing back refuses 770.5 instead of taking it as 770. NaN
    // has already failed the range test, which is why that is written as a negation.
    if (static_cast<double>(f) != v) return false;
    switch (f) {
    case GL_ZERO:
    case GL_ONE:
    case GL_SRC_COLOR:
    case GL_ONE_MINUS_SRC_COLOR:
    case GL_SRC_ALPHA:
    case GL_ONE_MINUS_SRC_ALPHA:
    case GL_DST_ALPHA:
    case GL_ONE_MINUS_DST_ALPHA:
    case GL_DST_COLOR:
    case GL_ONE_MINUS_DST_COLOR:
    case GL_SRC_ALPHA_SATURATE:
        return true;
    default:
        return false;
    }
}

} // namespace

ParticleConfig ParticleConfig::fromPlist(const PlistDictionary& d, const std::string& what) {
    ParticleConfig c;
    auto f = [&](const char* key, float fallback) {
        return static_cast<float>(d.number(key, fallback));
    };
    // Held to one step beyond the legal range: the cast to int stays defined, and clamp() still
    // sees that the value was wrong. 50000 becomes 10001 here and 10000 in clamp(); NaN or
    // infinity becomes -1 and then 0.
    const double maxP = d.number("maxParticles", c.maxParticles);
    c.maxParticles = std::isfinite(maxP)
                         ? static_cast<int>(std::clamp<double>(maxP, -1, kMaxParticles + 1))
                         : -1;
    c.duration = f("duration", c.duration);
    c.gravity = {f("gravityx", 0), f("gravityy", 0)};
    c.speed = f("speed", c.speed);
    c.speedVar = f("speedVariance", c.speedVar);
    c.angle = f("angle", c.angle);
    c.angleVar = f("angleVariance", c.angleVar);
    c.life = f("particleLifespan", c.life);
    c.lifeVar = f("particleLifespanVariance", c.lifeVar);
    c.radialAccel = f("radialAcceleration", 0);
    c.radialAccelVar = f("radialAccelVariance", 0);
    c.tangentialAccel = f("tangentialAcceleration", 0);
    c.tangentialAccelVar = f("tangentialAccelVariance", 0);
    // One prefix gives four keys: "startColor" reads "startColorRed", "startColorGreen",
    // "startColorBlue" and "startColorAlpha". Each missing channel falls back by itself.
    auto color = [&](const char* prefix, Color4F fallback) {
        const std::string p(prefix);
        return Color4F{f((p + "Red").c_str(), fallback.r), f((p + "Green").c_str(), fallback.g),
                       f((p + "Blue").c_str(), fallback.b), f((p + "Alpha").c_str(), fallback.a)};
    };
    c.startColor = color("startColor", c.startColor);
    c.startColorVar = color("startColorVariance", c.startColorVar);
    c.endColor = color("finishColor", c.endColor);
    c.endColorVar = color("finishColorVariance", c.endColorVar);
    c.startSize = f("startParticleSize", c.startSize);
    c.startSizeVar = f("startParticleSizeVariance", c.startSizeVar);
    c.endSize = f("finishParticleSize", c.endSize);
    c.endSizeVar = f("finishParticleSizeVariance", c.endSizeVar);
    c.startSpin = f("rotationStart", 0);
    c.startSpinVar = f("rotationStartVariance", 0);
    c.endSpin = f("rotationEnd", 0);
    c.endSpinVar = f("rotationEndVariance", 0);
    c.sourcePosition = {f("sourcePositionx", 0), f("sourcePositiony", 0)};
    c.posVar = {f("sourcePositionVariancex", 0), f("sourcePositionVariancey", 0)};

    const double src = d.number("blendFuncSource", GL_SRC_ALPHA);
    const double dst = d.number("blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA);
    // The factors are accepted only as a pair. One bad factor discards both, so a given source is
    // not mixed with a default destination.
    if (isBlendFactor(src) && isBlendFactor(dst)) {
        c.blend = {static_cast<GLenum>(src), static_cast<GLenum>(dst)};
    } else {
        log("particles %s: blend factors %g/%g are not GL factors, using the default blend",
            what.c_str(), src, dst);
    }
    c.textureFileName = d.string("textureFileName");
    c.textureImageData = d.string("textureImageData");
    // Another emitter type is only logged; the gravity fields are read in either case.
    if (d.number("emitterType", 0) != 0)
        log("particles %s: only gravity emitters are supported; treated as gravity", what.c_str());

    // Descriptions often give no rate: then one lifetime's worth of particles
    // is spread over a lifetime.
    const bool hasRate = d.has("emissionRate");
    // Must come before the rate is worked out: the division below needs a finite lifetime and a
    // particle count within its limits.
    c.clamp(what);
    if (hasRate) {
        // Read after clamp() has run, so it needs its own range check.
        c.emissionRate = f("emissionRate", 0);
        clampFloat(c.emissionRate, 0, kMaxRate, 0, "emissionRate", what);
    } else {
        // 100 particles with a lifetime of 2 give a rate of 50. A lifetime of 0 would divide by
        // zero, so the particle count itself becomes the rate.
        c.emissionRate = c.life > 0 ? static_cast<float>(c.maxParticles) / c.life
                                    : static_cast<float>(c.maxParticles);
        // Very short lifetimes can pass the limit: 10000 / 0.05 is 200000 and is cut to 100000,
        // without a log line because the description did not ask for it.
        c.emissionRate = std::min(c.emissionRate, kMaxRate);
    }
    return c;
}

// Works in place, field by field. Values already in range are left alone and log nothing.
void ParticleConfig::clamp(const std::string& what) {
    if (maxParticles < 0 || maxParticles > kMaxParticles) {
        const int m = std::clamp(maxParticles, 0, kMaxParticles);
        log("particles %s: maxParticles %d out of range, using %d", what.c_str(), maxParticles, m);
        maxParticles = m;
    }
    // -1 is the one negative duration with a meaning, endless emission. Other negatives such as
    // -3, and values that are not finite, are turned into it; there is no upper limit.
    if (!std::isfinite(duration)) {
        log("particles %s: duration is not a number, emitting for ever", what.c_str());
        duration = -1;
    } else if (duration < 0 && duration != -1) {
        log("particles %s: negative duration %g, emitting for ever", what.c_str(),
            static_cast<double>(duration));
        duration = -1;
    }
    clampFloat(emissionRate, 0, kMaxRate, 0, "emissionRate", what);
    const float M = kMaxMagnitude;
    clampFloat(gravity.x, -M, M, 0, "gravityx", what);
    clampFloat(gravity.y, -M, M, 0, "gravityy", what);
    clampFloat(speed, -M, M, 0, "speed", what);
    // Variances may not go below 0, whereas speed, angle, accelerations and spins may be negative.
    clampFloat(speedVar, 0, M, 0, "speedVariance", what);
    clampFloat(angle, -M, M, 0, "angle", what);
    clampFloat(angleVar, 0, M, 0, "angleVariance", what);
    // An unreadable lifetime becomes 1 rather than 0, so a derived rate is still spread over time.
    clampFloat(life, 0, 3600, 1, "particleLifespan", what);
    clampFloat(lifeVar, 0, 3600, 0, "particleLifespanVariance", what);
    clampFloat(radialAccel, -M, M, 0, "radialAcceleration", what);
    clampFloat(radialAccelVar, 0, M, 0, "radialAccelVariance", what);
    clampFloat(tangentialAccel, -M, M, 0, "tangentialAcceleration", what);
    clampFloat(tangentialAccelVar, 0, M, 0, "tangentialAccelVariance", what);
    clampColor(startColor, "startColor", what);
    clampColor(startColorVar, "startColorVariance", what);
    clampColor(endColor, "finishColor", what);
    clampColor(endColorVar, "finishColorVariance", what);
    clampFloat(startSize, 0, 4096, 8, "startParticleSize", what);
    clampFloat(startSizeVar, 0, 4096, 0, "startParticleSizeVariance", what);
    // -1 is a marker and must skip the range check, which would raise it to 0. Other negatives do
    // become 0, and a value that is not finite becomes the marker.
    if (endSize != -1) clampFloat(endSize, 0, 4096, -1, "finishParticleSize", what);
    clampFloat(endSizeVar, 0, 4096, 0, "finishParticleSizeVariance", what);
    clampFloat(startSpin, -M, M, 0, "rotationStart", what);
    clampFloat(startSpinVar, 0, M, 0, "rotationStartVariance", what);
    clampFloat(endSpin, -M, M, 0, "rotationEnd", what);
    clampFloat(endSpinVar, 0, M, 0, "rotationEndVariance", what);
    clampFloat(sourcePosition.x, -M, M, 0, "sourcePositionx", what);
    clampFloat(sourcePosition.y, -M, M, 0, "sourcePositiony", what);
    clampFloat(posVar.x, 0, M, 0, "sourcePositionVariancex", what);
    clampFloat(posVar.y, 0, M, 0, "sourcePositionVariancey", what);
}

} // namespace mk
