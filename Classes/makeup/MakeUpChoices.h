#pragma once

#include "makeup/MakeUpCatalogue.h"

#include <string>

// The colours the player last chose on the make-up screen, and the colour
// picture each choice stands for. Lipstick, eyeliner and mascara share one
// remembered code (lipstick its shelf cell 9-24, mascara its cell 27-33,
// eyeliner 100 + n); blush (its cell) and eye shade (n) each have their own.
class MakeUpChoices {
public:
    using Cosmetic = makeup::Cosmetic;

    // The code `value` (a shelf cell, or n for eye shade and eyeliner) is
    // remembered under, and whether it is the one remembered now.
    bool isRemembered(Cosmetic cosmetic, int value) const;
    void remember(Cosmetic cosmetic, int value);
    // The full-face colour picture of a choice.
    std::string colourFile(Cosmetic cosmetic, int value) const;
    // The whole eyeliner and mascara pictures of the last choices.
    std::string eyelinerPicture() const;
    std::string mascaraPicture() const;

    // The skin tone (1-4) in the blush and eye-shade pictures. A new tone
    // forgets the remembered colours, so that the next choice of any colour
    // prepares it afresh over her new skin.
    int skinTone() const { return m_skinTone; }
    void setSkinTone(int tone);

private:
    static int codeOf(Cosmetic cosmetic, int value);
    int* slotOf(Cosmetic cosmetic);
    const int* slotOf(Cosmetic cosmetic) const;

    int m_skinTone = 1; // enters the blush and eye-shade pictures
    int m_lastColourCode = 0;
    int m_lastBlush = 0;
    int m_lastEyeShade = 0;
    int m_eyeliner = 1; // 1-6
    int m_mascara = 1;  // 1-7
};
