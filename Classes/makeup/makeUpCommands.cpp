// The make-up screen's top-bar commands, the Back key and the face picture
// that the closet receives.

#include "makeup/MakeUpFacePhoto.h"
#include "makeup/makeUp.h"
#include "shell/FaceHandOff.h"
#include "shell/HostMessages.h"
#include "shell/helping.h"

// The make-up screen shows no banner, so it hides none on its way out.
const CommandRecord<makeUp>& makeUp::commandRecord() {
    using namespace host_message;
    static constexpr WayOut<makeUp> kWays[] = {
        {Command::BackKey, ScreenId::MainMenu, nullptr, {kFinishFlurry, kCallLeadBoltDialog}},
        {Command::Back, ScreenId::MainMenu, "backButtonClick.mp3", {kFinishFlurry}},
        {Command::ToSpa, ScreenId::Spa, "click.mp3", {kFinishFlurry}},
        // The closet puts this face on its figure.
        {Command::ToCloset,
         ScreenId::Closet,
         "hangerClicked.mp3",
         {kFinishFlurry},
         &makeUp::faceForCloset},
        // This screen stays beneath on the stack, empty, and is never shown again.
        {Command::Redo, ScreenId::MakeUp, "replay.mp3", {}},
    };
    static constexpr CommandRecord<makeUp> kRecord{kWays, &makeUp::letGo, &makeUp::scene};
    return kRecord;
}

void makeUp::command(Command c) {
    runCommand(*this, commandRecord(), {this, m_gate, m_exit, m_column, m_helping.get(), m_w, m_h},
               c);
}

void makeUp::faceForCloset() {
    writeFacePicture();
    offerFaceToCloset();
}

void makeUp::keyBackClicked() {
    command(Command::BackKey);
}

void makeUp::backMenuButtonClick(mk::Ref* sender) {
    (void)sender;
    command(Command::Back);
}

void makeUp::spaScreenButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::ToSpa);
}

void makeUp::closetScreenButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::ToCloset);
}

void makeUp::redoButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::Redo);
}

void makeUp::soundButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::Sound);
}

void makeUp::saveButtonCLick(mk::Ref* sender) {
    (void)sender;
    command(Command::Save);
}

void makeUp::TimeDisplay(float dt) {
    (void)dt;
    m_gate.endPause();
}

void makeUp::writeFacePicture() {
    mk::Node* const interface[] = {m_column.menu(), m_variants.table(), m_tools.table(),
                                   m_tools.image(), m_variants.image(), m_column.frame()};
    makeup::photographFace(this, m_face.face(), interface, m_w, m_h);
}
