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

// The make-up screen shows its face picture ("face skins/mp_face_1.png",
// 768 x 1024) scaled by the window width / 768 and centred at (0.5 w, 0.4 h),
// and photographs it there. Points below are pixels of that face picture,
// origin bottom left.
constexpr float kFaceEyeX = 384, kFaceEyeY = 596.4f;
// The head and neck, down to where the shoulders begin.
constexpr float kHeadLeft = 170, kHeadRight = 598, kHeadBottom = 262, kHeadTop = 830;
// The figure's eyes above its centre, in its own picture's pixels.
constexpr float kFigureEyesAboveCentre = 495.4f;
// The face on the figure, against its size on the make-up screen.
constexpr float kHeadScale = 0.27f;

// Backdrop pixels (within kClear of its ramp in every channel) become
// transparent; a narrow band beyond fades in, for the soft edge. Eye whites
// lie kFade away from the ramp's light end.
constexpr int kClear = 4;
constexpr int kFade = 12;

// Pixel of a face-picture point in a photograph of w x h.
float faceScale(float w) {
    return w / 768;
}
mk::Vec2 pixelOfFacePoint(float w, float h, float fx, float fy) {
    const float s = faceScale(w);
    return {0.5f * w + (fx - 384) * s, 0.4f * h + (fy - 512) * s};
}

// How far a colour lies from the backdrop's ramp (largest channel difference
// to the nearest colour on it).
int distanceToBackdrop(const std::uint8_t* p) {
    const FaceBackdropColour& a = kFaceBackdrop[0];
    const FaceBackdropColour& b = kFaceBackdrop[1];
    const float d[3] = {float(b.r - a.r), float(b.g - a.g), float(b.b - a.b)};
    const float v[3] = {float(p[0] - a.r), float(p[1] - a.g), float(p[2] - a.b)};
    const float len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const float t = std::clamp((v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / len2, 0.0f, 1.0f);
    float far = 0;
    for (int c = 0; c < 3; ++c)
        far = std::max(far, std::abs(v[c] - t * d[c]));
    return static_cast<int>(far + 0.5f);
}

void cutOutBackdrop(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        std::uint8_t* p = &rgba[i];
        const int d = distanceToBackdrop(p);
        if (d >= kFade) continue;
        const int alpha = d <= kClear ? 0 : 255 * (d - kClear) / (kFade - kClear);
        p[3] = static_cast<std::uint8_t>(std::min<int>(p[3], alpha));
    }
}

} // namespace

// The head's rectangle in a photograph of w x h: texture pixels from the top
// left, within the picture; empty when there is none.
mk::Rect headRect(float w, float h) {
    const mk::Vec2 lowLeft = pixelOfFacePoint(w, h, kHeadLeft, kHeadBottom);
    const mk::Vec2 upRight = pixelOfFacePoint(w, h, kHeadRight, kHeadTop);
    const float left = std::clamp(lowLeft.x, 0.0f, w), right = std::clamp(upRight.x, 0.0f, w);
    const float top = std::clamp(h - upRight.y, 0.0f, h);
    const float bottom = std::clamp(h - lowLeft.y, 0.0f, h);
    if (right - left < 1 || bottom - top < 1) return {};
    return {left, top, right - left, bottom - top};
}

int facePictureMaxSide() {
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    return std::min(mk::Image::maxSide(), static_cast<int>(std::max(win.width, win.height) + 0.5f));
}

mk::Sprite* createFacePicture(const std::string& fullPath) {
    if (fullPath.empty() || !mk::files::exists(fullPath)) return nullptr;
    // Read and decoded within limits, like a picture from the network: the
    // file is in a folder anyone may write to, and a huge one must not take
    // the memory of the whole game.
    const int maxSide = facePictureMaxSide();
    const auto bytes = mk::files::readAll(fullPath, kFacePictureMaxBytes);
    mk::Image image;
    if (!bytes || !image.initWithData(bytes->data(), bytes->size(), maxSide) ||
        image.width() < 16 || image.height() < 16) {
        mk::log("Closet: face picture \"%s\" cannot be read as a picture of at most %d x %d",
                fullPath.c_str(), maxSide, maxSide);
        return nullptr;
    }
    std::vector<std::uint8_t> rgba = image.pixels();
    cutOutBackdrop(rgba);
    mk::Texture2D* texture =
        mk::Texture2D::createWithRGBA(image.width(), image.height(), rgba.data());
    return createFacePicture(texture);
}

mk::Sprite* createFacePicture(mk::Texture2D* cutOut) {
    if (!cutOut) return nullptr;
    const mk::Rect rect = headRect(static_cast<float>(cutOut->pixelsWide()),
                                   static_cast<float>(cutOut->pixelsHigh()));
    if (rect.size.width <= 0) {
        mk::log("Closet: the face picture holds no face");
        return nullptr;
    }
    return mk::Sprite::createWithTexture(cutOut, rect);
}

void placeFacePicture(mk::Sprite* face, const mk::Sprite* figure) {
    if (!face || !figure || !face->getTexture()) return;
    const float w = static_cast<float>(face->getTexture()->pixelsWide());
    const float h = static_cast<float>(face->getTexture()->pixelsHigh());
    // One pixel of the face picture becomes kHeadScale of one on the figure.
    const float s = faceScale(w);
    face->setScale(kHeadScale * figure->getScaleX() / s, kHeadScale * figure->getScaleY() / s);
    // Anchor the eyes, in the cut-out's own rectangle (origin bottom left).
    const mk::Rect& rect = face->getTextureRect();
    const mk::Vec2 eyes = pixelOfFacePoint(w, h, kFaceEyeX, kFaceEyeY);
    const float rectBottom = h - rect.origin.y - rect.size.height;
    face->setAnchorPoint(
        {(eyes.x - rect.origin.x) / rect.size.width, (eyes.y - rectBottom) / rect.size.height});
    face->setPosition(figure->getPositionX(),
                      figure->getPositionY() + kFigureEyesAboveCentre * figure->getScaleY());
}

} // namespace closet
