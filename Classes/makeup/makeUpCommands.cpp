// The make-up screen's top-bar commands, the Back key and the face picture
// that the closet receives.

#include "closet/dressUp.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "makeup/makeUp.h"
#include "masks/CCMask.h"
#include "menu/MainMenuScene.h"
#include "shell/FaceHandOff.h"
#include "shell/HostBridge.h"
#include "shell/PictureSaving.h"
#include "shell/SoundButton.h"
#include "shell/Utils.h"
#include "shell/helping.h"
#include "spa/HelloWorld.h"

#include <cstdio>

namespace {

constexpr const char* kScreenName = "Make Up Screen";
constexpr const char* kVolume = "make up/make_up_images/screen_buttons/beauty_volume.png";
constexpr const char* kMute = "make up/make_up_images/screen_buttons/beauty_volume_mute.png";
constexpr const char* kVolumeHover =
    "make up/make_up_images/screen_buttons/beauty_volume_hover.png";

void sayGoodbye() {
    HostBridge::sendMessage("finishFlurry", "screenName", kScreenName);
}

} // namespace

void makeUp::leaveTo(mk::Scene* next) {
    if (next) mk::Director::getInstance()->replaceScene(mk::TransitionFade::create(1.0f, next));
}

void makeUp::keyBackClicked() {
    sayGoodbye();
    HostBridge::sendMessage("callLeadBoltDialog");
    leaveTo(MainMenuScene::scene());
}

void makeUp::backMenuButtonClick(mk::Ref* sender) {
    (void)sender;
    if (!commandsReady()) return;
    sayGoodbye();
    m_helping->playSounds("backButtonClick.mp3");
    leaveTo(MainMenuScene::scene());
}

void makeUp::spaScreenButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!commandsReady()) return;
    sayGoodbye();
    m_helping->playSounds("click.mp3");
    leaveTo(HelloWorld::scene());
}

void makeUp::closetScreenButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!commandsReady()) return;
    sayGoodbye();
    m_helping->playSounds("hangerClicked.mp3");
    writeFacePicture();
    // The closet puts this face on its figure.
    offerFaceToCloset();
    leaveTo(dressUp::scene());
}

void makeUp::redoButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!commandsReady()) return;
    m_helping->playSounds("replay.mp3");
    if (mk::Scene* fresh = makeUp::scene()) {
        // This screen stays beneath on the stack but is never shown again.
        m_covered = true;
        mk::Director::getInstance()->pushScene(fresh);
    }
}

void makeUp::soundButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!commandsReady()) return;
    flipSoundButton(m_helping.get(), m_menu, kSoundItemTag, {kVolume, kMute, kVolumeHover});
}

void makeUp::saveButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!commandsReady()) return;
    savePictureToGallery(m_helping.get(), m_w, m_h);
}

void makeUp::TimeDisplay(float dt) {
    (void)dt;
    m_ready = true;
    unscheduleAllSelectors();
}

// The face picture: the running scene without the interface, the made-up
// face as the player sees it standing on the closet backdrop.
void makeUp::writeFacePicture() {
    mk::Node* hidden[] = {m_menu,
                          m_verticalShelf,
                          m_horizontalShelf,
                          m_horizontalShelfImage.get(),
                          m_verticalShelfImage.get(),
                          m_frame.get()};
    bool wasVisible[std::size(hidden)] = {};
    for (std::size_t i = 0; i < std::size(hidden); ++i) {
        if (!hidden[i]) continue;
        wasVisible[i] = hidden[i]->isVisible();
        hidden[i]->setVisible(false);
    }

    // The face and its results, cut out along the face picture: colour from
    // what the face's layer draws, coverage from the face alone, so that the
    // backdrop shows around her instead of the vanity room.
    const int w = static_cast<int>(m_w);
    const int h = static_cast<int>(m_h);
    mk::RefPtr<mk::RenderTexture> cutOut = mk::RenderTexture::create(w, h);
    mk::Sprite* faceCopy = mk::Sprite::create("make up/make_up_images/face skins/mp_face_1.png");
    mk::Sprite* backdrop = mk::Sprite::create(kFaceBackdropPicture);
    if (cutOut && faceCopy && m_face) {
        faceCopy->setScale(m_face->getScaleX(), m_face->getScaleY());
        faceCopy->setPosition(m_face->getPosition());
        cutOut->beginWithClear(0, 0, 0, 0);
        faceCopy->visit();
        mk::Renderer::current().setColorMask(true, true, true, false);
        m_stack.drawInto();
        mk::Renderer::current().setColorMask(true, true, true, true);
        cutOut->end();
        m_stack.setVisible(false);
        if (m_stack.root()) m_stack.root()->addChild(cutOut->getSprite(), 0);
    }
    if (backdrop) {
        Utils::makeFullSize(backdrop);
        backdrop->setPosition(0.5f * m_w, 0.5f * m_h);
        // Beneath every drawing layer, whichever holds the face.
        addChild(backdrop, -1);
    }

    mk::RefPtr<mk::RenderTexture> picture = mk::RenderTexture::create(w, h);
    mk::Scene* running = mk::Director::getInstance()->getRunningScene();
    if (picture && running) {
        picture->begin();
        running->visit();
        picture->end();
    }
    saveFacePicture(running ? picture.get() : nullptr);

    if (backdrop) removeChild(backdrop, true);
    if (cutOut && cutOut->getSprite()->getParent())
        cutOut->getSprite()->getParent()->removeChild(cutOut->getSprite(), true);
    m_stack.setVisible(true);
    for (std::size_t i = 0; i < std::size(hidden); ++i)
        if (hidden[i]) hidden[i]->setVisible(wasVisible[i]);
}
