#include "closet/ClosetFacePicture.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace closet {
namespace {

// Where the make-up face picture ("face skins/mp_face_1.png", drawn for the
// 768 x 1024 design screen, origin bottom left) has its features.
constexpr float kFaceEyeX = 384, kFaceEyeY = 494;
// The head with its hair and neck, down to the top of the shoulders.
constexpr float kHeadLeft = 100, kHeadRight = 668, kHeadBottom = 130, kHeadTop = 800;
// The figure's eyes above its centre, in its own picture's pixels.
constexpr float kFigureEyesAboveCentre = 495.4f;
// The face on the figure, against its size on the make-up screen.
constexpr float kHeadScale = 0.27f;

// Backdrop pixels (within kClear of its colour in every channel) become
// transparent; a narrow band beyond fades in, for the hair's soft edge.
constexpr int kClear = 6;
constexpr int kFade = 24;

bool tallFrame() {
    const mk::Size frame = mk::Director::getInstance()->getFrameSize();
    return frame.width == 1136.0f || frame.height == 1136.0f;
}

// Pixel of a face point in a picture of w x h taken on this device: the
// make-up screen stretches the face over the window, except on a tall device
// where it keeps the face's proportions, centred at 0.4 of the height.
mk::Vec2 pictureScale(float w, float h) {
    return tallFrame() ? mk::Vec2(w / 768, w / 768) : mk::Vec2(w / 768, h / 1024);
}
mk::Vec2 pixelOfFacePoint(float w, float h, float fx, float fy) {
    const mk::Vec2 k = pictureScale(w, h);
    const float centreY = tallFrame() ? 0.4f * h : 0.5f * h;
    return {0.5f * w + (fx - 384) * k.x, centreY + (fy - 512) * k.y};
}

void cutOutBackdrop(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        std::uint8_t* p = &rgba[i];
        const int d = std::max({std::abs(p[0] - kFaceBackdrop.r), std::abs(p[1] - kFaceBackdrop.g),
                                std::abs(p[2] - kFaceBackdrop.b)});
        if (d >= kFade) continue;
        const int alpha = d <= kClear ? 0 : 255 * (d - kClear) / (kFade - kClear);
        p[3] = static_cast<std::uint8_t>(std::min<int>(p[3], alpha));
    }
}

} // namespace

mk::Sprite* createFacePicture(const std::string& fullPath) {
    if (!mk::files::exists(fullPath)) return nullptr;
    mk::Image image;
    if (!image.initWithFile(fullPath) || image.width() < 16 || image.height() < 16) {
        mk::log("Closet: face picture \"%s\" cannot be read", fullPath.c_str());
        return nullptr;
    }
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    const mk::Vec2 lowLeft = pixelOfFacePoint(w, h, kHeadLeft, kHeadBottom);
    const mk::Vec2 upRight = pixelOfFacePoint(w, h, kHeadRight, kHeadTop);
    // Texture rectangle: pixels from the top left, within the picture.
    const float left = std::clamp(lowLeft.x, 0.0f, w), right = std::clamp(upRight.x, 0.0f, w);
    const float top = std::clamp(h - upRight.y, 0.0f, h);
    const float bottom = std::clamp(h - lowLeft.y, 0.0f, h);
    if (right - left < 1 || bottom - top < 1) {
        mk::log("Closet: face picture \"%s\" holds no face", fullPath.c_str());
        return nullptr;
    }
    std::vector<std::uint8_t> rgba = image.pixels();
    cutOutBackdrop(rgba);
    mk::Texture2D* texture = mk::Texture2D::createWithRGBA(image.width(), image.height(), rgba.data());
    if (!texture) return nullptr; // logged
    return mk::Sprite::createWithTexture(texture, mk::Rect(left, top, right - left, bottom - top));
}

void placeFacePicture(mk::Sprite* face, const mk::Sprite* figure) {
    if (!face || !figure || !face->getTexture()) return;
    const float w = static_cast<float>(face->getTexture()->pixelsWide());
    const float h = static_cast<float>(face->getTexture()->pixelsHigh());
    const mk::Vec2 k = pictureScale(w, h);
    // One design unit of the face becomes kHeadScale of one on the figure.
    face->setScale(kHeadScale * figure->getScaleX() / k.x, kHeadScale * figure->getScaleY() / k.y);
    // Anchor the eyes, in the cut-out's own rectangle (origin bottom left).
    const mk::Rect& rect = face->getTextureRect();
    const mk::Vec2 eyes = pixelOfFacePoint(w, h, kFaceEyeX, kFaceEyeY);
    const float rectBottom = h - rect.origin.y - rect.size.height;
    face->setAnchorPoint({(eyes.x - rect.origin.x) / rect.size.width,
                          (eyes.y - rectBottom) / rect.size.height});
    face->setPosition(figure->getPositionX(),
                      figure->getPositionY() + kFigureEyesAboveCentre * figure->getScaleY());
}

} // namespace closet
