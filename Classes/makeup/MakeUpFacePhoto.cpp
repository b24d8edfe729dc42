#include "makeup/MakeUpFacePhoto.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "makeup/BaseStack.h"
#include "makeup/MakeUpCatalogue.h"
#include "shell/FaceHandOff.h"
#include "shell/Utils.h"

#include <vector>

namespace makeup {

void photographFace(mk::Node* screen, BaseStack& stack, const mk::Sprite* face,
                    std::span<mk::Node* const> hidden, float w, float h) {
    std::vector<bool> wasVisible(hidden.size(), false);
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (!hidden[i]) continue;
        wasVisible[i] = hidden[i]->isVisible();
        hidden[i]->setVisible(false);
    }

    // The face and its results, cut out along the face picture: colour from
    // what the face's layer draws, coverage from the face alone, so that the
    // backdrop shows around her instead of the vanity room.
    const int pw = static_cast<int>(w);
    const int ph = static_cast<int>(h);
    mk::RefPtr<mk::RenderTexture> cutOut = mk::RenderTexture::create(pw, ph);
    mk::Sprite* faceCopy = mk::Sprite::create(kFacePicture);
    mk::Sprite* backdrop = mk::Sprite::create(kFaceBackdropPicture);
    if (cutOut && faceCopy && face) {
        faceCopy->setScale(face->getScaleX(), face->getScaleY());
        faceCopy->setPosition(face->getPosition());
        cutOut->beginWithClear(0, 0, 0, 0);
        faceCopy->visit();
        mk::Renderer::current().setColorMask(true, true, true, false);
        stack.drawInto();
        mk::Renderer::current().setColorMask(true, true, true, true);
        cutOut->end();
        stack.setVisible(false);
        if (stack.root()) stack.root()->addChild(cutOut->getSprite(), 0);
    }
    if (backdrop && screen) {
        Utils::makeFullSize(backdrop);
        backdrop->setPosition(0.5f * w, 0.5f * h);
        // Beneath every drawing layer, whichever holds the face.
        screen->addChild(backdrop, -1);
    }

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
    stack.setVisible(true);
    for (std::size_t i = 0; i < hidden.size(); ++i)
        if (hidden[i]) hidden[i]->setVisible(wasVisible[i]);
}

} // namespace makeup
