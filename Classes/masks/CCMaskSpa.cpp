/*
 * Forwards masking calls to a MaskCompositorCore, as CCMask does, but sets it up to show the
 * captured picture first and lose it where the brush rubs. The constructor fixes the blend and the
 * capture mode, initWithObject then builds the target, and captures and rubs follow on that same
 * core.
 */
#include "masks/CCMaskSpa.h"

#include "engine/base/Create.h"

namespace {
// Shows the captured picture as drawn; rubbed places fade to the scene.
constexpr mk::BlendFunc kShowBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
} // namespace

// Here the target's alpha weights the picture itself, the reverse of CCMask: alpha 1 shows only
// the picture, 0 only the scene, and 0.25 one quarter picture and three quarters scene.
CCMaskSpa::CCMaskSpa() : m_core("CCMaskSpa", kShowBlend) {
    // Set in the constructor so that it already holds when the first capture runs.
    m_core.straightCapture = true;
}

CCMaskSpa::~CCMaskSpa() {
    m_core.dispose(*this);
}

CCMaskSpa* CCMaskSpa::create() {
    // The base node's initialisation alone; the object comes with initWithObject.
    return mk::createWith<CCMaskSpa>([](CCMaskSpa& compositor) { return compositor.Node::init(); });
}

CCMaskSpa* CCMaskSpa::createMaskForObject(mk::Node* object, mk::Sprite* maskSprite) {
    CCMaskSpa* compositor = create();
    return compositor ? compositor->initWithObject(object, maskSprite) : nullptr;
}

mk::Scene* CCMaskSpa::scene() {
    return MaskCompositorCore::sceneWith(create());
}

CCMaskSpa* CCMaskSpa::initWithObject(mk::Node* object, mk::Sprite* maskSprite) {
    if (!Node::init()) return nullptr;
    return m_core.initWithObject(*this, object, maskSprite) ? this : nullptr;
}

void CCMaskSpa::setObject(mk::Node* object) {
    m_core.setObject(object);
}

void CCMaskSpa::setMask(mk::Sprite* maskSprite) {
    m_core.setMask(maskSprite);
}

mk::Sprite* CCMaskSpa::getMaskedObject() const {
    return m_core.maskedObject();
}

void CCMaskSpa::maskWithClear(float r, float g, float b, float a) {
    m_core.maskWithClear(r, g, b, a);
}

void CCMaskSpa::mask() {
    m_core.mask();
}

void CCMaskSpa::maskWithoutClear() {
    m_core.maskWithoutClear();
}

// This class has no call that takes a list of points, so a stroke moves the brush and calls this
// once for each point.
void CCMaskSpa::reDrawMask() {
    m_core.reDrawMask();
}

void CCMaskSpa::initWithObject2(mk::Node* object) {
    m_core.initWithObject2(*this, object);
}

void CCMaskSpa::maskWithClear2(float r, float g, float b, float a) {
    m_core.maskWithClear2(r, g, b, a);
}

void CCMaskSpa::maskWithoutClear2() {
    m_core.maskWithoutClear2();
}

void CCMaskSpa::reDrawMask2() {
    m_core.reDrawMask2();
}

void CCMaskSpa::removeAllObjectOfMaksing() {
    m_core.removeAllObjectOfMaksing(*this);
}

// The parameter is unnamed because it is ignored. A picture appears in the new target only after
// another capture, such as mask().
void CCMaskSpa::setMaksedSprite(mk::Node*) {
    m_core.replaceTarget(*this);
}
