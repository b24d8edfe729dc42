#include "masks/CCMaskSpa.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "masks/MaskPass.h"

namespace {
// Shows the captured picture as drawn; rubbed places fade to the scene.
constexpr mk::BlendFunc kShowBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr mk::BlendFunc kSecondBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr mk::Color4F kNoColour{0, 0, 0, 0};
} // namespace

CCMaskSpa* CCMaskSpa::create() {
    auto* compositor = new CCMaskSpa();
    if (!compositor->Node::init()) {
        compositor->release();
        return nullptr;
    }
    compositor->autorelease();
    return compositor;
}

CCMaskSpa* CCMaskSpa::createMaskForObject(mk::Node* object, mk::Sprite* maskSprite) {
    CCMaskSpa* compositor = create();
    return compositor ? compositor->initWithObject(object, maskSprite) : nullptr;
}

mk::Scene* CCMaskSpa::scene() {
    mk::Scene* scene = mk::Scene::create();
    CCMaskSpa* compositor = create();
    if (scene && compositor) scene->addChild(compositor);
    return scene;
}

CCMaskSpa::~CCMaskSpa() {
    removeAllChildrenWithCleanup(true);
    m_target = nullptr;
    m_target2 = nullptr;
    m_maskTaken.reset();
    m_objectTaken.reset();
}

CCMaskSpa* CCMaskSpa::initWithObject(mk::Node* object, mk::Sprite* maskSprite) {
    if (!Node::init()) return nullptr;
    m_object = object;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_winWidth = win.width;
    m_winHeight = win.height;
    m_maskSprite = maskSprite;
    if (m_maskSprite)
        m_maskSprite->setBlendFunc(maskpass::kBrushBlend);
    else
        mk::log("CCMaskSpa: initWithObject without a mask sprite; nothing will be rubbed");
    if (m_target) {
        // Initialised again: the new target replaces the old one.
        removeChild(m_target, true);
        m_target = nullptr;
    }
    m_target = maskpass::makeTarget(m_winWidth, m_winHeight, kShowBlend);
    if (!m_target) return nullptr;
    addChild(m_target, 0);
    return this;
}

void CCMaskSpa::setObject(mk::Node* object) {
    m_object = object;
    m_objectTaken = object;
}

void CCMaskSpa::setMask(mk::Sprite* maskSprite) {
    m_maskSprite = maskSprite;
    if (m_maskSprite) m_maskSprite->setBlendFunc(maskpass::kBrushBlend);
    m_maskTaken = maskSprite;
}

mk::Sprite* CCMaskSpa::getMaskedObject() const {
    return m_target ? m_target->getSprite() : nullptr;
}

bool CCMaskSpa::hasTarget(const char* operation) const {
    if (m_target) return true;
    mk::log("CCMaskSpa: %s without a target; nothing drawn", operation);
    return false;
}

bool CCMaskSpa::hasSecondTarget(const char* operation) const {
    if (m_target2) return true;
    mk::log("CCMaskSpa: %s without a second target; nothing drawn", operation);
    return false;
}

void CCMaskSpa::maskWithClear(float r, float g, float b, float a) {
    if (!hasTarget("maskWithClear")) return;
    const mk::Color4F clear{r, g, b, a};
    maskpass::capture(m_target, &clear, m_object, m_maskSprite);
}

void CCMaskSpa::mask() {
    maskWithClear(kNoColour.r, kNoColour.g, kNoColour.b, kNoColour.a);
}

void CCMaskSpa::maskWithoutClear() {
    if (!hasTarget("maskWithoutClear")) return;
    maskpass::capture(m_target, nullptr, m_object, m_maskSprite);
}

void CCMaskSpa::reDrawMask() {
    if (!hasTarget("reDrawMask")) return;
    maskpass::rub(m_target, m_maskSprite);
}

void CCMaskSpa::initWithObject2(mk::Node* object) {
    if (m_target2) {
        removeChild(m_target2, true);
        m_target2 = nullptr;
    }
    m_object = object;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_winWidth = win.width;
    m_winHeight = win.height;
    m_target2 = maskpass::makeTarget(m_winWidth, m_winHeight, kSecondBlend);
    if (m_target2) addChild(m_target2, -1);
}

void CCMaskSpa::maskWithClear2(float r, float g, float b, float a) {
    if (!hasSecondTarget("maskWithClear2")) return;
    const mk::Color4F clear{r, g, b, a};
    maskpass::capture(m_target2, &clear, m_object, m_maskSprite);
}

void CCMaskSpa::maskWithoutClear2() {
    if (!hasSecondTarget("maskWithoutClear2")) return;
    maskpass::capture(m_target2, nullptr, m_object, m_maskSprite);
}

void CCMaskSpa::reDrawMask2() {
    if (!hasSecondTarget("reDrawMask2")) return;
    maskpass::rub(m_target2, m_maskSprite);
}

void CCMaskSpa::removeAllObjectOfMaksing() {
    // Forget each target as it goes: it dies with its removal.
    for (mk::RenderTexture** target : {&m_target, &m_target2}) {
        if (*target && (*target)->getParent()) removeChild(*target, true);
        *target = nullptr;
    }
}

void CCMaskSpa::setMaksedSprite(mk::Node*) {
    if (m_target) {
        removeChild(m_target, true);
        m_target = nullptr;
    }
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_winWidth = win.width;
    m_winHeight = win.height;
    m_target = maskpass::makeTarget(m_winWidth, m_winHeight, kShowBlend);
    if (m_target) addChild(m_target, 0);
}
