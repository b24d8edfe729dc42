// How cosmetics go onto the make-up screen's face: the hair and eye colour
// change at once; the rubbed-on cosmetics are set up, finished and moved by
// the screen's cosmetics. Every choice plays its sound first.

#include "engine/base/Log.h"
#include "makeup/MakeUpPictures.h"
#include "makeup/makeUp.h"
#include "shell/SkinTone.h"
#include "shell/helping.h"

namespace {
constexpr const char* kChoiceSound = "sideClickSound.mp3";
} // namespace

// n counts from one: tableCellTouched adds 1 to the cell's index, so the cell with index 2 asks
// for picture 3. No mask is set up and no tool goes into the hand.
void makeUp::chngeImageOfSprite(mk::Sprite* sprite, const char* prefix, int n) {
    m_helping->playSounds(kChoiceSound);
    makeup::setPicture(sprite, makeup::numbered(prefix, n));
}

void makeUp::changeMaskingIamgeForEyeShade(int n) {
    m_helping->playSounds(kChoiceSound);
    // choose must answer true before a set-up starts; on false the sound has played, but no colour
    // file is looked up and the hand stays as it was.
    if (m_cosmetics.choose(Cosmetic::eyeShade, n))
        FistTimeEyeShade(m_cosmetics.colourFile(Cosmetic::eyeShade, n));
}

void makeUp::changeMaskingIamgeForBlushon(int cell) {
    m_helping->playSounds(kChoiceSound);
    // The same cell number goes to choose and to colourFile, so both must count cells alike.
    if (m_cosmetics.choose(Cosmetic::blush, cell))
        FistTimeBluhson(m_cosmetics.colourFile(Cosmetic::blush, cell));
}

void makeUp::changeMaskingIamgeForLipStick(int cell) {
    m_helping->playSounds(kChoiceSound);
    if (m_cosmetics.choose(Cosmetic::lipstick, cell))
        FistTimeLipStick(m_cosmetics.colourFile(Cosmetic::lipstick, cell));
}

void makeUp::changeMaskingIamgeForEyeLiner(int n) {
    m_helping->playSounds(kChoiceSound);
    if (m_cosmetics.choose(Cosmetic::eyeliner, n))
        FistTimeEyeLiner(m_cosmetics.colourFile(Cosmetic::eyeliner, n));
}

void makeUp::changeMaskingIamgeForMaskara(int cell) {
    m_helping->playSounds(kChoiceSound);
    if (m_cosmetics.choose(Cosmetic::mascara, cell))
        FistTimeMaskara(m_cosmetics.colourFile(Cosmetic::mascara, cell));
}

// Each set-up puts a tool in the hand: from now on finger movement rubs.

void makeUp::FistTimeEyeShade(const std::string& file) {
    m_hand.setToolHeld(true);
    m_cosmetics.startEyeShade(file);
}

void makeUp::FistTimeBluhson(const std::string& file) {
    m_hand.setToolHeld(true);
    m_cosmetics.startBlush(file);
}

void makeUp::FistTimeLipStick(const std::string& file) {
    m_hand.setToolHeld(true);
    m_cosmetics.startLipStick(file);
}

void makeUp::FistTimeEyeLiner(const std::string& file) {
    m_hand.setToolHeld(true);
    m_cosmetics.startEyeLiner(file, m_face.eyeLiner());
}

void makeUp::FistTimeMaskara(const std::string& file) {
    m_hand.setToolHeld(true);
    // Mascara is given the eyeliner picture as well as its own, and finishMaskara passes the same
    // two again.
    m_cosmetics.startMaskara(file, m_face.eyeLiner(), m_face.maskara());
}

void makeUp::tranferOFimages(mk::Node* from, mk::Node* to) {
    m_cosmetics.transfer(from, to);
}

void makeUp::getLastMaksedImage(CCMask* mask, mk::Node* layer) {
    m_cosmetics.finishResult(mask, layer);
}

// The arrows call this when the player leaves page 6, either way, with eyeliner still in progress.
// The variant shelf is hidden here because the right arrow itself hides it only from pages 1 and
// 2.
void makeUp::finishEyeLiner() {
    m_variants.hide();
    m_cosmetics.finishEyeLiner(m_face.eyeLiner());
}

// Called by the left arrow on page 7 while mascara is in progress.
void makeUp::finishMaskara() {
    m_cosmetics.finishMaskara(m_face.eyeLiner(), m_face.maskara());
}

// --- her skin ---------------------------------------------------------------------

void makeUp::chooseSkinTone(int n) {
    // The sound comes before the number is checked, so a tone that setSkinTone refuses is still
    // heard.
    m_helping->playSounds(kChoiceSound);
    setSkinTone(n);
}

void makeUp::setSkinTone(int n) {
    // Checked before anything is written, so a refused number leaves the stored tone, the
    // cosmetics and the face in step with each other.
    if (!skin::isTone(n)) {
        mk::log("makeUp: no skin tone %d; her skin stays tone %d", n, skinTone());
        return;
    }
    // createGameScreen reads this back through skin::storedTone, so the next make-up screen starts
    // from the tone stored here.
    skin::storeTone(n);
    m_cosmetics.setSkinTone(n);
    m_cosmetics.changeSkin(m_face.background(), m_face.face(),
                           skin::picture(makeup::kFacePicture, n));
}
