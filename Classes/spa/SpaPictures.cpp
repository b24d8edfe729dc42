/*
 * Builds the sprites of the spa scene and takes some of them away again as the treatments go on.
 * makeFaceLayer must run before buildFace, which hangs the background, the face and the dirty face
 * on that layer; the blemishes, hairs, towel and board hang on the screen itself, so emptying the
 * face layer leaves them alone. The background and the face are held by counted references and can
 * be put back; the rest are plain pointers that live through their parent node. A picture that
 * fails to load leaves a null pointer, which the later methods check for.
 */
#include "spa/SpaPictures.h"

#include "engine/scene/Actions.h"
#include "shell/SkinTone.h"
#include "shell/Utils.h"
#include "shell/helping.h"
#include "spa/SpaShelfLayout.h"

#include <cstdio>

namespace {

constexpr int kHairFallTag = 0x5fa11;
// In seconds, from whatever height the hair starts.
constexpr float kHairFall = 5.0f;

// A picture scaled for the design screen, at (x, y), added to `parent`.
mk::Sprite* addPicture(mk::Node* parent, const char* file, int depth, float x, float y) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr; // logged by the sprite
    Utils::makeMultiResolution(sprite);
    sprite->setPosition(x, y);
    parent->addChild(sprite, depth);
    return sprite;
}

// A picture stretched over the window.
mk::Sprite* addFullPicture(mk::Node* parent, const char* file, int depth, float w, float h) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr;
    Utils::makeFullSize(sprite);
    sprite->setPosition(0.5f * w, 0.5f * h);
    parent->addChild(sprite, depth);
    return sprite;
}

// Takes the pointer by reference so that it is null afterwards: removal may free the sprite, and a
// second drop then does nothing.
void drop(mk::Sprite*& sprite) {
    if (sprite && sprite->getParent()) sprite->removeFromParentAndCleanup(true);
    sprite = nullptr;
}

} // namespace

void SpaPictures::makeFaceLayer(mk::Node* screen) {
    m_faceLayer = mk::Layer::create();
    screen->addChild(m_faceLayer, 0);
}

void SpaPictures::buildFace(mk::Node* screen, float w, float h) {
    const bool tall = Utils::isTallDevice();
    m_background = addFullPicture(
        m_faceLayer, tall ? "spa_background_iphone5.png" : "spa/spa_background.png", 0, w, h);
    // Her skin as she chose it on the make-up screen.
    const int tone = skin::storedTone();
    m_face = addPicture(m_faceLayer, skin::picture(spa::kCleanFacePicture, tone).c_str(), 2,
                        0.5f * w, 0.4f * h);
    m_dirtyFace = addPicture(m_faceLayer, skin::picture("spa/spa_face_dirty.png", tone).c_str(), 3,
                             0.5f * w, 0.4f * h);
    m_pimples = addPicture(screen, spa::kPimplesPicture, 3, 0.5f * w, 0.4f * h);
    m_blackheads = addPicture(screen, spa::kBlackheadsPicture, 3, 0.5f * w, 0.4f * h);
}

void SpaPictures::buildHairs(mk::Node* screen, float w, float h) {
    // Fractions that Utils::byTheFace turns into window positions, one pair for each picture from
    // spa_eye_brow_1.png to spa_eye_brow_6.png.
    static constexpr float kHairAt[6][2] = {{0.343f, 0.51f}, {0.41f, 0.545f},  {0.416f, 0.5f},
                                            {0.594f, 0.5f},  {0.663f, 0.508f}, {0.644f, 0.545f}};
    char name[48];
    for (int i = 0; i < 6; ++i) {
        std::snprintf(name, sizeof name, "%s%d.png", "spa/spa_eye_brow_", i + 1);
        // A hair without its picture keeps a null slot; the placing loop below and hairCaught pass
        // over it.
        if ((m_hairs[i] = mk::Sprite::create(name))) {
            Utils::makeMultiResolution(m_hairs[i]);
            screen->addChild(m_hairs[i], 3);
        }
    }
    for (int i = 0; i < 6; ++i)
        if (m_hairs[i])
            m_hairs[i]->setPosition(Utils::byTheFace(kHairAt[i][0], kHairAt[i][1], w, h));
}

void SpaPictures::buildTowelAndShelf(mk::Node* screen, float w, float h) {
    const bool tall = Utils::isTallDevice();
    m_towel = addFullPicture(screen, tall ? "spa_towell_iphone5.png" : "spa/spa_towell_iphone5.png",
                             20, w, h);
    if ((m_shelfBoard = mk::Sprite::create("spa/spa_shelf.png"))) {
        Utils::makeMultiResolution(m_shelfBoard);
        screen->addChild(m_shelfBoard, 3);
        // Placed once added: its bottom edge on the window's.
        m_shelfBoard->setPosition(0.5f * w, 0.5f * m_shelfBoard->boundingBox().size.height);
    }
}

void SpaPictures::dropDirtyFace() {
    drop(m_dirtyFace);
}

void SpaPictures::dropPimples() {
    drop(m_pimples);
}

void SpaPictures::dropBlackheads() {
    drop(m_blackheads);
}

void SpaPictures::resetFaceLayer() {
    if (!m_faceLayer) return;
    m_faceLayer->setVisible(true);
    m_faceLayer->removeAllChildrenWithCleanup(true);
    // Emptying the layer has just removed the dirty face, and this plain pointer would not keep it
    // alive.
    m_dirtyFace = nullptr;
    // Both go in at depth 0, so the order of adding decides: the background first, then the face
    // over it.
    if (m_background) m_faceLayer->addChild(m_background.get(), 0);
    if (m_face) m_faceLayer->addChild(m_face.get(), 0);
}

mk::Sprite* SpaPictures::hairCaught(float a, float b, mk::Float* w, mk::Float* h, int k,
                                    helping& tests) const {
    // Tested in slot order, so where two hairs overlap the lower index wins. A falling hair is
    // tested like the others.
    for (mk::Sprite* hair : m_hairs)
        if (hair && tests.isCollide(hair, a, b, w, h, k)) return hair;
    return nullptr;
}

void SpaPictures::fall(mk::Sprite* hair) {
    if (!hair) return;
    // Two running moves would both set the hair's position, so the earlier one is stopped. A hair
    // caught at y 500 averages 100 points a second; caught again at 250, it takes a new 5 s and
    // averages 50.
    hair->stopActionByTag(kHairFallTag);
    mk::Action* fall = mk::MoveTo::create(kHairFall, mk::Vec2(hair->getPositionX(), 0));
    fall->setTag(kHairFallTag);
    hair->runAction(fall);
}
