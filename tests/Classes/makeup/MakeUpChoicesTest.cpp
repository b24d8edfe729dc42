/*
 * Checks how a cosmetic and a shelf number become a picture file, and how the last choices are
 * kept, on plain MakeUpChoices objects with no scene or window. Each test builds its own object,
 * so no choice carries over. What remember stores is read back in two ways: isRemembered compares
 * it with a cosmetic and number, and the two picture getters turn it into a file name.
 */
#include "makeup/MakeUpChoices.h"

#include <gtest/gtest.h>

namespace {

using Cosmetic = makeup::Cosmetic;

TEST(MakeUpChoicesTest, EachChoiceNamesItsColourPicture) {
    const MakeUpChoices choices;
    // Blush and eye shade carry the skin tone (1) before their number.
    EXPECT_EQ(choices.colourFile(Cosmetic::blush, 6),
              "make up/make_up_images/face shades/mp_o_face_shades_1_2.png");
    // Eye shade 5 keeps its number, while blush 6 above is shifted down by 4 to picture 2.
    EXPECT_EQ(choices.colourFile(Cosmetic::eyeShade, 5),
              "make up/make_up_images/eyeshade/mp_o_eye_shade_1_5.png");
    // Lipstick cells 9-16 are lips 2-9, the glitter ones 17-24 lips 10-17.
    EXPECT_EQ(choices.colourFile(Cosmetic::lipstick, 9),
              "make up/make_up_images/lips/mp_0_lips-2.png");
    EXPECT_EQ(choices.colourFile(Cosmetic::lipstick, 17),
              "make up/make_up_images/lips/mp_0_lips-10.png");
    EXPECT_EQ(choices.colourFile(Cosmetic::eyeliner, 3),
              "make up/make_up_images/eyeliner/mp_o_eye_liner_3.png");
    // The mascara number is shifted by 26: 30 - 26 = 4.
    EXPECT_EQ(choices.colourFile(Cosmetic::mascara, 30),
              "make up/make_up_images/maskara/mp_o_maskara_4.png");
    EXPECT_EQ(choices.colourFile(Cosmetic::none, 1), "");
}

TEST(MakeUpChoicesTest, LipstickEyelinerAndMascaraShareOneRememberedColour) {
    MakeUpChoices choices;
    choices.remember(Cosmetic::lipstick, 9);
    EXPECT_TRUE(choices.isRemembered(Cosmetic::lipstick, 9));
    choices.remember(Cosmetic::mascara, 27);
    // The mascara has overwritten the shared value, so lipstick 9 no longer counts as a repeat.
    EXPECT_FALSE(choices.isRemembered(Cosmetic::lipstick, 9));
    EXPECT_TRUE(choices.isRemembered(Cosmetic::mascara, 27));
    // Eyeliner n is remembered as 100 + n: never the same as a shelf cell.
    choices.remember(Cosmetic::eyeliner, 2);
    EXPECT_TRUE(choices.isRemembered(Cosmetic::eyeliner, 2));
    EXPECT_FALSE(choices.isRemembered(Cosmetic::mascara, 27));
    // Blush and eye shade keep their own.
    choices.remember(Cosmetic::blush, 5);
    choices.remember(Cosmetic::eyeShade, 5);
    EXPECT_TRUE(choices.isRemembered(Cosmetic::blush, 5));
    EXPECT_TRUE(choices.isRemembered(Cosmetic::eyeShade, 5));
    // Still held as 102, since neither 5 went into the shared value.
    EXPECT_TRUE(choices.isRemembered(Cosmetic::eyeliner, 2));
    EXPECT_FALSE(choices.isRemembered(Cosmetic::none, 0));
}

TEST(MakeUpChoicesTest, FinishedPreviewsTakeTheWholePictureOfTheLastChoice) {
    MakeUpChoices choices;
    // Before any choice, both getters fall back to picture 1.
    EXPECT_EQ(choices.eyelinerPicture(), "make up/make_up_images/eyeliner/mp_o_eye_liner_1.png");
    EXPECT_EQ(choices.mascaraPicture(), "make up/make_up_images/maskara/mp_o_maskara_1.png");
    choices.remember(Cosmetic::eyeliner, 3);
    choices.remember(Cosmetic::mascara, 30);
    choices.remember(Cosmetic::lipstick, 12); // shares the code, not the pictures
    EXPECT_EQ(choices.eyelinerPicture(), "make up/make_up_images/eyeliner/mp_o_eye_liner_3.png");
    EXPECT_EQ(choices.mascaraPicture(), "make up/make_up_images/maskara/mp_o_maskara_4.png");
}

} // namespace
