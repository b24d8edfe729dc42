/*
 * Remembers the last cosmetic colours and builds the picture paths for them. remember writes a
 * code into the slot that slotOf picks, isRemembered compares against the same slot, and
 * colourFile turns a cosmetic and a value into a path without changing anything. The eyeliner and
 * mascara numbers are also kept apart from the slots, for the whole pictures.
 */
#include "makeup/MakeUpChoices.h"

#include <cstdio>

namespace {

constexpr const char* kEyelinerPrefix = "make up/make_up_images/eyeliner/mp_o_eye_liner_";
constexpr const char* kMascaraPrefix = "make up/make_up_images/maskara/mp_o_maskara_";

// A format without a second %d ignores b. The name is cut at 199 characters.
std::string pictureName(const char* format, const char* prefix, int a, int b = 0) {
    char name[200];
    std::snprintf(name, sizeof name, format, prefix, a, b);
    return name;
}

} // namespace

// Eyeliner 3 becomes 103, well clear of the lipstick and mascara cells that share its slot.
int MakeUpChoices::codeOf(Cosmetic cosmetic, int value) {
    return cosmetic == Cosmetic::eyeliner ? 100 + value : value;
}

const int* MakeUpChoices::slotOf(Cosmetic cosmetic) const {
    switch (cosmetic) {
    case Cosmetic::eyeShade:
        return &m_lastEyeShade;
    case Cosmetic::blush:
        return &m_lastBlush;
    // One slot for three cosmetics: remembering mascara 27 after lipstick 9 makes lipstick 9 count
    // as new again.
    case Cosmetic::lipstick:
    case Cosmetic::eyeliner:
    case Cosmetic::mascara:
        return &m_lastColourCode;
    case Cosmetic::none:
        break;
    }
    return nullptr;
}

int* MakeUpChoices::slotOf(Cosmetic cosmetic) {
    return const_cast<int*>(static_cast<const MakeUpChoices*>(this)->slotOf(cosmetic));
}

bool MakeUpChoices::isRemembered(Cosmetic cosmetic, int value) const {
    const int* slot = slotOf(cosmetic);
    return slot && *slot == codeOf(cosmetic, value);
}

void MakeUpChoices::remember(Cosmetic cosmetic, int value) {
    if (int* slot = slotOf(cosmetic)) *slot = codeOf(cosmetic, value);
    if (cosmetic == Cosmetic::eyeliner) m_eyeliner = value;
    if (cosmetic == Cosmetic::mascara) m_mascara = value - 26;
}

// Zero matches no shelf cell or eyeliner code. m_eyeliner and m_mascara are left alone, so the
// whole pictures keep their last colours.
void MakeUpChoices::setSkinTone(int tone) {
    m_skinTone = tone;
    m_lastColourCode = 0;
    m_lastBlush = 0;
    m_lastEyeShade = 0;
}

std::string MakeUpChoices::colourFile(Cosmetic cosmetic, int value) const {
    switch (cosmetic) {
    case Cosmetic::eyeShade:
        return pictureName("%s%d_%d.png", "make up/make_up_images/eyeshade/mp_o_eye_shade_",
                           m_skinTone, value);
    case Cosmetic::blush:
        return pictureName("%s%d_%d.png", "make up/make_up_images/face shades/mp_o_face_shades_",
                           m_skinTone, value - 4);
    // Lipstick files start at 2: cell 9 gives 2, cell 24 gives 17.
    case Cosmetic::lipstick:
        return pictureName("%s%d.png", "make up/make_up_images/lips/mp_0_lips-", value - 7);
    case Cosmetic::eyeliner:
        return pictureName("%s%d.png", kEyelinerPrefix, value);
    case Cosmetic::mascara:
        return pictureName("%s%d.png", kMascaraPrefix, value - 26);
    case Cosmetic::none:
        break;
    }
    return {};
}

std::string MakeUpChoices::eyelinerPicture() const {
    return pictureName("%s%d.png", kEyelinerPrefix, m_eyeliner);
}

std::string MakeUpChoices::mascaraPicture() const {
    return pictureName("%s%d.png", kMascaraPrefix, m_mascara);
}
