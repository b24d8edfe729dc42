#include "shell/SaveNotice.h"

#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"

namespace save_notice {

namespace {

constexpr const char* kGroup = "PictureSavingSelectors";

const char* text(Why why) {
    return why == Why::GalleryRefused ? "The gallery did not take your picture"
                                      : "Your picture could not be saved";
}

mk::FiniteTimeAction* fadeAway() {
    return mk::Sequence::createWithTwoActions(mk::DelayTime::create(kShown),
                                              mk::FadeOut::create(kFade));
}

} // namespace

void show(Why why) {
    showLine(text(why));
}

void showLine(const std::string& said) {
    mk::Scene* scene = mk::Director::getInstance()->getRunningScene();
    if (!scene) {
        mk::log("Save: no screen to tell the player: %s", said.c_str());
        return;
    }
    scene->removeChildByTag(kTag);
    // The pop-up's card, as a band across the upper part of the window.
    mk::Sprite* card = mk::Sprite::create("cp_popup_bg.png");
    if (!card) return; // the picture's loader has said why
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    const mk::Size cardSize = card->getContentSize();
    card->setScaleX(win.width * 0.76f / cardSize.width);
    card->setScaleY(win.height * 0.1f / cardSize.height);
    card->setPosition(win.width * 0.5f, win.height * 0.8f);

    mk::LabelTTF* line = mk::LabelTTF::create(said, "bold", win.width * 0.028f);
    if (line) {
        line->setColor({214, 51, 132});
        // Upright and unsquashed inside the scaled card.
        line->setScaleX(1.0f / card->getScaleX());
        line->setScaleY(1.0f / card->getScaleY());
        line->setPosition(cardSize.width * 0.5f, cardSize.height * 0.5f);
        card->addChild(line);
        line->runAction(fadeAway());
    }
    scene->addChild(card, kDepth, kTag);
    card->runAction(mk::Sequence::create(
        {fadeAway(), mk::CallFuncN::create([](mk::Node* node) { node->removeFromParent(); })}));
    mk::log("Save: the player is told: %s", said.c_str());
}

void listenForGalleryAnswer() {
    HostBridge::removeSelectorsInGroup(kGroup);
    // A plain node carries the answer; the bridge keeps it, and it runs
    // outside any scene, so the answer outlives the screen that saved.
    HostBridge::addSelector(
        kGroup, host_message::kSaveInPhotoGallery,
        [](mk::Node*, mk::Ref* data) {
            auto* params = dynamic_cast<mk::Dictionary*>(data);
            if (!params || params->stringForKey("saved") != "false") {
                mk::log("Save: a gallery answer that is not a refusal is ignored");
                return;
            }
            show(Why::GalleryRefused);
        },
        mk::Node::create());
}

} // namespace save_notice
