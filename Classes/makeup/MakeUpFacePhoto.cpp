#include "makeup/MakeUpFacePhoto.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "makeup/MakeUpCatalogue.h"
#include "shell/FaceHandOff.h"
#include "shell/Utils.h"

#include <algorithm>
#include <vector>

namespace makeup {

namespace {

// Everything the screen draws beneath the eyes, brows and hair: the drawing
// layers with the face, the cosmetics' masks (what the brush is revealing
// now) and the finished eyeliner and mascara pictures. Only what shows now.
std::vector<mk::Node*> faceNodes(mk::Node* screen, std::span<mk::Node* const> interface) {
    std::vector<mk::Node*> nodes;
    if (!screen) return nodes;
    for (mk::Node* child : screen->getChildren()) {
        if (child->getZOrder() >= kOverFaceDepth || !child->isVisible()) continue;
        if (std::find(interface.begin(), interface.end(), child) != interface.end()) continue;
        nodes.push_back(child);
    }
    return nodes;
}

} // namespace

void photographFace(mk::Node* screen, const mk::Sprite* face, std::span<mk::Node* const> hidden,
                    float w, float h) {
    std::vector<bool> wasVisible(hidden.size(), false);
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (!hidden[i]) continue;
        wasVisible[i] = hidden[i]->isVisible();
        hidden[i]->setVisible(false);
    }

    // The face as the player sees it, cut out along the face picture: colour
    // from all that the screen draws of her beneath the eyes (also a cosmetic
    // still being rubbed on, whose mask holds a copy of the vanity room),
    // coverage from the face alone, so that the backdrop shows around her
    // instead of the room.
    const int pw = static_cast<int>(w);
    const int ph = static_cast<int>(h);
    const std::vector<mk::Node*> faceParts = faceNodes(screen, hidden);
    mk::RefPtr<mk::RenderTexture> cutOut = mk::RenderTexture::create(pw, ph);
    // Her face as the screen shows it now, in her skin tone.
    mk::Sprite* faceCopy =
        face ? mk::Sprite::createWithTexture(face->getTexture()) : mk::Sprite::create(kFacePicture);
    mk::Sprite* backdrop = mk::Sprite::create(kFaceBackdropPicture);
    const bool cut = cutOut && faceCopy && face && screen;
    if (cut) {
        faceCopy->setScale(face->getScaleX(), face->getScaleY());
        faceCopy->setPosition(face->getPosition());
        cutOut->beginWithClear(0, 0, 0, 0);
        faceCopy->visit();
        mk::Renderer::current().setColorMask(true, true, true, false);
        for (mk::Node* part : faceParts)
            part->visit();
        mk::Renderer::current().setColorMask(true, true, true, true);
        cutOut->end();
        for (mk::Node* part : faceParts)
            part->setVisible(false);
    }
    if (backdrop && screen) {
        Utils::makeFullSize(backdrop);
        backdrop->setPosition(0.5f * w, 0.5f * h);
        // Beneath everything the screen draws.
        screen->addChild(backdrop, -1);
    }
    if (cut) screen->addChild(cutOut->getSprite(), -1);

    mk::RefPtr<mk::RenderTexture> picture = mk::RenderTexture::create(pw, ph);
    mk::Scene* running = mk::Director::getInstance()->getRunningScene();
    if (picture && running) {
        picture->begin();
        running->visit();
        picture->end();
    }
    saveFacePicture(running ? picture.get() : nullptr);

    if (backdrop && backdrop->getParent()) backdrop->getParent()->removeChild(backdrop, true);
    if (cutOut && cutOut->getSprite()->getParent())
        cutOut->getSprite()->getParent()->removeChild(cutOut->getSprite(), true);
    if (cut)
        for (mk::Node* part : faceParts)
            part->setVisible(true);
    for (std::size_t i = 0; i < hidden.size(); ++i)
        if (hidden[i]) hidden[i]->setVisible(wasVisible[i]);
}

} // namespace makeup
