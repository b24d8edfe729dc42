// The make-up screen's top-bar commands, the Back key and the face picture
// that the closet receives.

#include "closet/dressUp.h"
#include "makeup/MakeUpFacePhoto.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"
#include "shell/FaceHandOff.h"
#include "shell/HostBridge.h"
#include "shell/PictureSaving.h"
#include "shell/ScreenPreparation.h"
#include "shell/helping.h"
#include "spa/HelloWorld.h"

void makeUp::keyBackClicked() {
    // Never gated by the ready flag; but a screen on its way out (or covered
    // by its fresh copy) has nothing left to leave.
    if (m_gate.leaving()) return;
    m_exit.sayGoodbye();
    HostBridge::sendMessage("callLeadBoltDialog");
    m_exit.leaveFor(m_gate, &MainMenuScene::scene, nullptr);
}

void makeUp::backMenuButtonClick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.mayLeave()) return;
    m_exit.sayGoodbye();
    m_helping->playSounds("backButtonClick.mp3");
    m_exit.leaveFor(m_gate, &MainMenuScene::scene, nullptr);
}

void makeUp::spaScreenButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.mayLeave()) return;
    m_exit.sayGoodbye();
    m_helping->playSounds("click.mp3");
    m_exit.leaveFor(m_gate, &HelloWorld::scene, ScreenPreparation::kSpaPictures);
}

void makeUp::closetScreenButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.mayLeave()) return;
    m_exit.sayGoodbye();
    m_helping->playSounds("hangerClicked.mp3");
    writeFacePicture();
    // The closet puts this face on its figure.
    offerFaceToCloset();
    m_exit.leaveFor(m_gate, &dressUp::scene, ScreenPreparation::kClosetPictures);
}

void makeUp::redoButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.mayLeave()) return;
    m_helping->playSounds("replay.mp3");
    // This screen stays beneath on the stack, empty, and is never shown again.
    m_exit.startAfresh(
        m_gate, this, [this] { letGo(); }, &makeUp::scene);
}

void makeUp::soundButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.ready()) return;
    m_column.flipSound(m_helping.get());
}

void makeUp::undoButtonCLick(mk::Ref* sender) {
    (void)sender;
    // Not while a finger holds a tool: its stroke is not over.
    if (!m_gate.ready() || m_hand.carry().held()) return;
    m_undo.press(m_column, m_helping.get());
}

void makeUp::keyUndoClicked() {
    undoButtonCLick(nullptr);
}

void makeUp::saveButtonCLick(mk::Ref* sender) {
    (void)sender;
    if (!m_gate.ready()) return;
    savePictureToGallery(m_helping.get(), m_w, m_h);
}

void makeUp::TimeDisplay(float dt) {
    (void)dt;
    m_gate.endPause(this);
}

void makeUp::writeFacePicture() {
    mk::Node* const interface[] = {m_column.menu(), m_variants.table(), m_tools.table(),
                                   m_tools.image(), m_variants.image(), m_column.frame()};
    makeup::photographFace(this, m_face.face(), interface, m_w, m_h);
}
