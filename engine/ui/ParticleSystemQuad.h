#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/ParticleConfig.h"
#include "engine/ui/detail/ParticleEmitter.h"

#include <memory>
#include <string>
#include <vector>

namespace mk {

// Free: particles stay where they were emitted in the world when the emitter
// moves on (a trail). Relative: they move with the emitter.
enum class ParticlePositionType { Free = 0, Relative = 1 };

// A particle emitter node, described by a property list in the usual
// gravity-mode keys ("spa/shower.plist"). Each particle is a textured quad
// centred on its position. It can be added to any node at any depth; it
// starts emitting when created and simulates while it is in the running scene.
class ParticleSystemQuad : public Node {
public:
    // Null (with a log line) when the description cannot be read. A texture
    // that cannot be loaded is logged; the system then runs but draws nothing.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config, Texture2D* texture);

    void setTexture(Texture2D* texture) { m_texture = texture; }
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setPositionType(ParticlePositionType type) { m_positionType = type; }
    ParticlePositionType getPositionType() const { return m_positionType; }
    // Removes the system from its parent once it has stopped and its last
    // particle has died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }

    void stopSystem();
    void resetSystem();
    bool isActive() const;
    unsigned getParticleCount() const;
    const ParticleConfig& getConfig() const;
    // Where the particles are now, in this node's space.
    std::vector<Vec2> particlePositions() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

protected:
    friend struct detail::Creator;
    ParticleSystemQuad() = default;
    ~ParticleSystemQuad() override;

private:
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);
    Vec2 nodePosition(const detail::Particle& p, const AffineTransform& worldToNode) const;

    std::unique_ptr<detail::ParticleEmitter> m_emitter;
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend;
    ParticlePositionType m_positionType = ParticlePositionType::Free;
    bool m_autoRemove = false;
};

} // namespace mk
