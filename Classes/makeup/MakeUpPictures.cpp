/*
 * Small helpers that create a scaled sprite, swap its picture, build a numbered file name and
 * place overlays on the face.
 */
#include "makeup/MakeUpPictures.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "shell/Utils.h"

#include <cstdio>

namespace makeup {

mk::Sprite* addSprite(mk::Node* parent, const std::string& file, int depth, float x, float y) {
    mk::Sprite* sprite = mk::Sprite::create(file);
    if (!sprite) return nullptr; // logged by the sprite
    Utils::makeMultiResolution(sprite);
    sprite->setPosition(x, y);
    if (parent) parent->addChild(sprite, depth);
    return sprite;
}

void setPicture(mk::Sprite* sprite, const std::string& file) {
    if (!sprite) return;
    mk::Texture2D* texture = mk::TextureCache::instance().addImage(file);
    if (!texture) return; // logged by the cache
    sprite->setTexture(texture);
    // The rectangle has to follow the texture: with the old one, a picture of another size would
    // show cropped or wrongly sized.
    sprite->setTextureRect(
        mk::Rect(0, 0, texture->contentSize().width, texture->contentSize().height));
}

std::string numbered(const char* prefix, int n) {
    char name[200];
    // Names longer than 199 characters are cut short, not overrun.
    std::snprintf(name, sizeof name, "%s%d.png", prefix, n);
    return name;
}

} // namespace makeup

// For f = 0.5 in a 768 x 1600 window, a tall device gives 640 + 0.1 * 1024 = 742.4 where the plain
// fraction would give 800.
float makeup::faceOverlayY(float f, float w, float h) {
    if (!Utils::isTallDevice()) return f * h;
    constexpr float kFaceCentre = 0.4f;
    return kFaceCentre * h + (f - kFaceCentre) * 1024.0f * (w / 768.0f);
}
