/*
 * Hands each masking operation to the MaskCompositorCore held by the node; the class itself adds
 * the reveal blend and the node's creation. Set-up and teardown pass the node along, while
 * captures and rubs work from what the core already holds, so initWithObject has to come before
 * them.
 */
#include "masks/CCMask.h"

#include "engine/base/Create.h"

namespace {
// Shows the captured colour where the target's alpha was rubbed away.
constexpr mk::BlendFunc kRevealBlend{GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
} // namespace

// The blend weights the captured colour by one minus the target's alpha. At alpha 1 only the scene
// shows, at 0 only the colour, and at 0.25 three quarters colour and one quarter scene.
CCMask::CCMask() : m_core("CCMask", kRevealBlend) {}

// The core and the Node base are destroyed only after this body, so dispose can still use both.
CCMask::~CCMask() {
    m_core.dispose(*this);
}

CCMask* CCMask::create() {
    // The base node's initialisation alone; the object comes with initWithObject.
    return mk::createWith<CCMask>([](CCMask& compositor) { return compositor.Node::init(); });
}

CCMask* CCMask::createMaskForObject(mk::Node* object, mk::Sprite* maskSprite) {
    CCMask* compositor = create();
    return compositor ? compositor->initWithObject(object, maskSprite) : nullptr;
}

mk::Scene* CCMask::scene() {
    return MaskCompositorCore::sceneWith(create());
}

// Null means that either the base node or the core failed to initialise; createMaskForObject
// passes that null on to its caller.
CCMask* CCMask::initWithObject(mk::Node* object, mk::Sprite* maskSprite) {
    if (!Node::init()) return nullptr;
    return m_core.initWithObject(*this, object, maskSprite) ? this : nullptr;
}

void CCMask::setObject(mk::Node* object) {
    m_core.setObject(object);
}

void CCMask::setMask(mk::Sprite* maskSprite) {
    m_core.setMask(maskSprite);
}

mk::Sprite* CCMask::getMaskedObject() const {
    return m_core.maskedObject();
}

void CCMask::maskWithClear(float r, float g, float b, float a) {
    m_core.maskWithClear(r, g, b, a);
}

void CCMask::mask() {
    m_core.mask();
}

void CCMask::maskWithoutClear() {
    m_core.maskWithoutClear();
}

void CCMask::reDrawMask() {
    m_core.reDrawMask();
}

void CCMask::reDrawMaskAt(const std::vector<mk::Vec2>& points) {
    m_core.reDrawMaskAt(points);
}

void CCMask::initWithObject2(mk::Node* object) {
    m_core.initWithObject2(*this, object);
}

void CCMask::maskWithClear2(float r, float g, float b, float a) {
    m_core.maskWithClear2(r, g, b, a);
}

void CCMask::maskWithoutClear2() {
    m_core.maskWithoutClear2();
}

void CCMask::reDrawMask2() {
    m_core.reDrawMask2();
}

void CCMask::removeAllObjectOfMaksing() {
    m_core.removeAllObjectOfMaksing(*this);
}
