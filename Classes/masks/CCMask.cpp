#include "masks/CCMask.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "masks/MaskPass.h"

namespace {
// Shows the captured colour where the target's alpha was rubbed away.
constexpr mk::BlendFunc kRevealBlend{GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
constexpr mk::BlendFunc kSecondBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr mk::Color4F kNoColour{0, 0, 0, 0};
} // namespace

CCMask* CCMask::create() {
    auto* compositor = new CCMask();
    if (!compositor->Node::init()) {
        compositor->release();
        return nullptr;
    }
    compositor->autorelease();
    return compositor;
}

CCMask* CCMask::createMaskForObject(mk::Node* object, mk::Sprite* maskSprite) {
    CCMask* compositor = create();
    return compositor ? compositor->initWithObject(object, maskSprite) : nullptr;
}

mk::Scene* CCMask::scene() {
    mk::Scene* scene = mk::Scene::create();
    CCMask* compositor = create();
    if (scene && compositor) scene->addChild(compositor);
    return scene;
}

CCMask::~CCMask() {
    removeAllChildrenWithCleanup(true);
    m_target = nullptr;
    m_target2 = nullptr;
    m_maskTaken.reset();
    m_objectTaken.reset();
}

CCMask* CCMask::initWithObject(mk::Node* object, mk::Sprite* maskSprite) {
    if (!Node::init()) return nullptr;
    m_object = object;
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_winWidth = win.width;
    m_winHeight = win.height;
    m_maskSprite = maskSprite;
    if (m_maskSprite)
        m_maskSprite->setBlendFunc(maskpass::kBrushBlend);
    else
        mk::log("CCMask: initWithObject without a mask sprite; nothing will be rubbed");
    if (m_target) {
        // Initialised again: the new target replaces the old one.
        removeChild(m_target, true);
        m_target = nullptr;
    }
    m_target = maskpass::makeTarget(m_winWidth, m_winHeight, kRevealBlend);
    if (!m_target) return nullptr;
    addChild(m_target, 0);
    return this;
}

void CCMask::setObject(mk::Node* object) {
    m_object = object;
    m_objectTaken = object;
}

void CCMask::setMask(mk::Sprite* maskSprite) {
    m_maskSprite = maskSprite;
    if (m_maskSprite) m_maskSprite->setBlendFunc(maskpass::kBrushBlend);
    m_maskTaken = maskSprite;
}

mk::Sprite* CCMask::getMaskedObject() const {
    return m_target ? m_target->getSprite() : nullptr;
}

bool CCMask::hasTarget(const char* operation) const {
    if (m_target) return true;
    mk::log("CCMask: %s without a target; nothing drawn", operation);
    return false;
}

bool CCMask::hasSecondTarget(const char* operation) const {
    if (m_target2) return true;
    mk::log("CCMask: %s without a second target; nothing drawn", operation);
    return false;
}

void CCMask::maskWithClear(float r, float g, float b, float a) {
    if (!hasTarget("maskWithClear")) return;
    const mk::Color4F clear{r, g, b, a};
    maskpass::capture(m_target, &clear, m_object, m_maskSprite);
}

void CCMask::mask() {
    maskWithClear(kNoColour.r, kNoColour.g, kNoColour.b, kNoColour.a);
}

void CCMask::maskWithoutClear() {
    if (!hasTarget("maskWithoutClear")) return;
    maskpass::capture(m_target, nullptr, m_object, m_maskSprite);
}

void CCMask::reDrawMask() {
    if (!hasTarget("reDrawMask")) return;
    maskpass::rub(m_target, m_maskSprite);
}

void CCMask::initWithObject2(mk::Node* object) {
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

void CCMask::maskWithClear2(float r, float g, float b, float a) {
    if (!hasSecondTarget("maskWithClear2")) return;
    const mk::Color4F clear{r, g, b, a};
    maskpass::capture(m_target2, &clear, m_object, m_maskSprite);
}

void CCMask::maskWithoutClear2() {
    if (!hasSecondTarget("maskWithoutClear2")) return;
    maskpass::capture(m_target2, nullptr, m_object, m_maskSprite);
}

void CCMask::reDrawMask2() {
    if (!hasSecondTarget("reDrawMask2")) return;
    maskpass::rub(m_target2, m_maskSprite);
}

void CCMask::removeAllObjectOfMaksing() {
    // Forget each target as it goes: it dies with its removal.
    for (mk::RenderTexture** target : {&m_target, &m_target2}) {
        if (*target && (*target)->getParent()) removeChild(*target, true);
        *target = nullptr;
    }
}
