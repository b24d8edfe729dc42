/*
 * Builds a particle node from a property list and draws its live particles as textured quads.
 * Creation reads the file, turns it into a ParticleConfig, finds a texture and hands both to
 * initWithConfig, which gives the node a detail::ParticleEmitter with its own seed. The emitter
 * holds the particles and their motion; the node feeds it the time step and its world position in
 * update, then reads the particles back in draw. Since m_emitter exists only after initWithConfig,
 * the forwarding methods need a completed init. A null texture leaves the simulation running and
 * makes draw return at once.
 */
#include "engine/ui/ParticleSystemQuad.h"

#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/PlistDictionary.h"
#include "engine/ui/detail/EmbeddedImage.h"

#include <algorithm>
#include <cmath>

namespace mk {
namespace {

// Descriptions are small; anything larger is not one.
constexpr std::size_t kMaxPlistBytes = 4u << 20;

// Each system draws from its own sequence so that particles never disturb
// the game's random numbers, and a run stays repeatable.
std::uint64_t nextSystemSeed() {
    static std::uint64_t counter = 0;
    // Seeds depend only on how many systems were created before, so a repeatable run must create
    // them in the same order. The multiplier is odd and the product wraps modulo 2^64, so
    // different counts give different seeds.
    return 0x9e3779b97f4a7c15ULL * ++counter;
}

// Keeps the trailing slash so that a file name can be appended directly: "spa/shower.plist" gives
// "spa/", while "shower.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Tries the named file first and the embedded picture second. The embedded data is reached only
// when the name is empty or neither candidate exists; a refused name ends the search even if
// embedded data is present.
Texture2D* loadTexture(const ParticleConfig& config, const std::string& plistFile) {
    const std::string& name = config.textureFileName;
    if (!name.empty()) {
        if (!files::isSafeRelativeName(name)) {
            log("particles %s: texture name '%s' leaves the assets; not loaded", plistFile.c_str(),
                name.c_str());
            return nullptr;
        }
        // Beside the description first, then from the asset root.
        for (const std::string& candidate : {folderOf(plistFile) + name, name}) {
            // The first candidate that exists decides the result. Whatever addImage returns for it
            // is passed on, without trying the other place or the embedded data.
            if (files::exists(files::fullPathForFilename(candidate)))
                return TextureCache::instance().addImage(candidate);
        }
    }
    if (!config.textureImageData.empty()) {
        Image image;
        if (detail::decodeEmbeddedImage(config.textureImageData, image))
            return Texture2D::createWithImage(image);
        log("particles %s: embedded texture cannot be decoded", plistFile.c_str());
        return nullptr;
    }
    log("particles %s: texture '%s' not found; drawing nothing", plistFile.c_str(), name.c_str());
    return nullptr;
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    const std::string path = files::fullPathForFilename(plistFile);
    const auto bytes = files::readAll(path, kMaxPlistBytes);
    if (!bytes) {
        log("particles: cannot read '%s'", plistFile.c_str());
        return nullptr;
    }
    const auto dict = PlistDictionary::parse(bytes->data(), bytes->size(), plistFile);
    // No log line here, because parse has already written one naming the file.
    if (!dict) return nullptr;
    const ParticleConfig config = ParticleConfig::fromPlist(*dict, plistFile);
    Texture2D* texture = loadTexture(config, plistFile);
    ParticleSystemQuad* system = createWithConfig(config, texture);
    // The position comes from the description only on this path; createWithConfig leaves the node
    // where it is, even if the config has a sourcePosition.
    if (system) system->setPosition(config.sourcePosition);
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config,
                                                         Texture2D* texture) {
    return mk::createWith<ParticleSystemQuad>(&ParticleSystemQuad::initWithConfig, config, texture);
}

// Clamps a copy, so the caller's config stays untouched and getConfig returns the values really in
// use. Configs built in code reach the emitter only through this clamp.
bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    if (!Node::init()) return false;
    ParticleConfig c = config;
    c.clamp("(config)");
    m_emitter = std::make_unique<detail::ParticleEmitter>(c, nextSystemSeed());
    m_texture = texture;
    // The node keeps its own blend for drawing, so setBlendFunc changes the picture but not what
    // getConfig reports.
    m_blend = c.blend;
    scheduleUpdate();
    return true;
}

ParticleSystemQuad::~ParticleSystemQuad() = default;

void ParticleSystemQuad::stopSystem() {
    m_emitter->stop();
}
void ParticleSystemQuad::resetSystem() {
    m_emitter->reset();
}
bool ParticleSystemQuad::isActive() const {
    return m_emitter->isActive();
}
unsigned ParticleSystemQuad::getParticleCount() const {
    return static_cast<unsigned>(m_emitter->particles().size());
}
const ParticleConfig& ParticleSystemQuad::getConfig() const {
    return m_emitter->config();
}

// The emitter gets the node's origin in world space at each step, which lets Free particles stay
// behind when the node moves.
void ParticleSystemQuad::update(float dt) {
    m_emitter->update(dt, convertToWorldSpace({0, 0}));
    if (m_autoRemove && m_emitter->isDone() && getParent()) {
        // The parent may hold the last reference; this one keeps the object alive until the
        // removal call has returned.
        RefPtr<ParticleSystemQuad> keepAlive(this);
        removeFromParentAndCleanup(true);
    }
}

// Gives the particle's centre in node space for both position types, because draw applies
// nodeToTarget afterwards. For Free, startPos + pos is a world point and has to be brought back:
// with startPos x 100, pos x 5 and an unrotated, unscaled node now at world x 130, the result is x
// -25, so the particle trails behind.
Vec2 ParticleSystemQuad::nodePosition(const detail::Particle& p,
                                      const AffineTransform& worldToNode) const {
    if (m_positionType == ParticlePositionType::Relative) return p.pos;
    return worldToNode.apply(p.startPos + p.pos);
}

std::vector<Vec2> ParticleSystemQuad::particlePositions() const {
    const AffineTransform worldToNode = worldToNodeTransform();
    std::vector<Vec2> out;
    for (const auto& p : m_emitter->particles())
        out.push_back(nodePosition(p, worldToNode));
    return out;
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!m_texture) return;
    const Rect whole(0, 0, static_cast<float>(m_texture->pixelsWide()),
                     static_cast<float>(m_texture->pixelsHigh()));
    const float opacity = static_cast<float>(getOpacity()) / 255.0f;
    const Color3B tint = getColor();
    // Once per draw, not once per particle: it walks every ancestor.
    const AffineTransform worldToNode = worldToNodeTransform();
    for (const auto& p : m_emitter->particles()) {
        // Written as a negated comparison so that a NaN size is skipped along with zero and
        // negative ones.
        if (!(p.size > 0)) continue;
        const Vec2 at = nodePosition(p, worldToNode);
        QuadCommand q;
        q.texture = m_texture.get();
        q.textureRect = whole;
        q.size = Size(p.size, p.size);
        // The order matters: the quad is first shifted so that its centre is at the origin (size 8
        // moves by -4, -4), then rotated about that centre, then moved to its place, and last
        // taken to the target. Rotating before the shift would spin it about a corner.
        q.transform = AffineTransform::translation(-p.size / 2, -p.size / 2)
                          .then(AffineTransform::rotationDegrees(p.rotation))
                          .then(AffineTransform::translation(at.x, at.y))
                          .then(nodeToTarget);
        // Clamping before scaling keeps the result within 0..t, so the cast to eight bits cannot
        // wrap. A value of 0.5 with a tint of 255 gives 127.5, rounded to 128. Node opacity goes
        // into alpha only, not into the colour channels.
        auto channel = [](float v, std::uint8_t t) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * t));
        };
        q.color = {channel(p.color.r, tint.r), channel(p.color.g, tint.g),
                   channel(p.color.b, tint.b), channel(p.color.a * opacity, 255)};
        q.blend = m_blend;
        renderer.drawQuad(q);
    }
}

} // namespace mk
