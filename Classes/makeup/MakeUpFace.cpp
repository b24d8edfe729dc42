/*
 * Builds the girl's pictures in two steps: buildBase makes the background and face without a
 * parent, and buildFeatures hangs the mascara, eyeliner, eyes, brows and hair directly on the
 * screen. The members keep a reference to each sprite, so the parentless pair stays alive until a
 * layer takes it in.
 */
#include "makeup/MakeUpFace.h"

#include "makeup/MakeUpCatalogue.h"
#include "makeup/MakeUpPictures.h"
#include "shell/SkinTone.h"
#include "shell/Utils.h"

void MakeUpFace::buildBase(float w, float h, int tone) {
    const std::string images = makeup::kImages;
    m_background = mk::Sprite::create(images + "make_up_bg.png");
    if (m_background) {
        Utils::makeFullSize(m_background.get());
        m_background->setPosition(0.5f * w, 0.5f * h);
    }
    m_face = makeup::addSprite(nullptr, skin::picture(makeup::kFacePicture, tone), 0, 0.5f * w,
                               0.4f * h);
}

void MakeUpFace::buildFeatures(mk::Node* screen, float w, float h) {
    const std::string images = makeup::kImages;
    // Depth 2 is below kOverFaceDepth, so photographFace counts this picture and the eyeliner as
    // part of the face.
    m_maskara = makeup::addSprite(screen, images + "maskara/mp_o_maskara_1.png", 2, 0.5f * w,
                                  makeup::faceOverlayY(0.413f, w, h));
    m_eyeLiner = makeup::addSprite(screen, images + "eyeliner/mp_o_eye_liner_1.png", 2, 0.5f * w,
                                   makeup::faceOverlayY(0.418f, w, h));
    m_eye = makeup::addSprite(screen, images + "eyes/mp_o_eye_1.png", makeup::kOverFaceDepth,
                              0.5f * w, makeup::faceOverlayY(0.47f, w, h));
    m_eyeBrow = makeup::addSprite(screen, images + "eyebrow.png", makeup::kOverFaceDepth, 0.5f * w,
                                  makeup::faceOverlayY(0.515f, w, h));
    // The hair shares the face's centre at 0.4 h, the point faceOverlayY scales about, so it needs
    // no correction.
    m_hair = makeup::addSprite(screen, images + "hair/mp_o_hair_1.png", makeup::kOverFaceDepth,
                               0.5f * w, 0.4f * h);
}
