/*
 * Answers questions about the make-up shelves from fixed tables and switches, without keeping
 * state. A horizontal cell's index is the key to its picture, its drawn size, its hit area and its
 * page, while a Category picks a row that describes the vertical shelf. The cell ranges come from
 * the Cell enum, but several limits and offsets are written here as plain numbers, so moving a
 * cell means changing these functions together.
 */
#include "makeup/MakeUpCatalogue.h"

#include <cstdio>

namespace makeup {

namespace {

constexpr const char* kShelf = "make up/hori_table_images/";

// Indexed by Category, so the rows must stay in the enum's order. The format takes the prefix and
// then a number: "mp_hair_" with 3 ends in "hairs shelf/mp_hair_3.png".
constexpr CategoryRow kRows[] = {
    {"", 0, {120, 180}, "", 0},
    {"mp_body_", 4, {120, 115}, "make up/vertical_table_images/skin tones/%s%d.png", 60},
    {"mp_hair_", 16, {120, 180}, "make up/vertical_table_images/hairs shelf/%s%d.png", -2370},
    {"mp_eye_", 6, {120, 90}, "make up/vertical_table_images/eyeshelf/%s%d.png", -50},
    {"mp_eye_liner_", 6, {111, 120}, "make up/vertical_table_images/eyeliner/%s%d.png", -240},
    {"mp_eye_shade_", 6, {111, 120}, "make up/vertical_table_images/eyeshades/%s%d.png", -240},
};

// Entry m - 1 belongs to lipstick m.
constexpr int kCaps[16] = {1, 2, 1, 2, 1, 1, 2, 2, 1, 2, 1, 2, 2, 1, 2, 2};

} // namespace

// Writes the path into the caller's buffer and returns that buffer, so the result lasts only as
// long as the buffer does. snprintf cuts a path that does not fit. An index without a picture
// returns null and leaves the buffer untouched.
const char* cellPicture(int cell, char* buffer, int size) {
    const char* fixed = nullptr;
    switch (cell) {
    case kSkinToneCell:
        fixed = "skin eyes hair/mp_skin_shader.png";
        break;
    case kHairCell:
        fixed = "skin eyes hair/mp_hair_brush.png";
        break;
    case kLensesCell:
        fixed = "skin eyes hair/mp_lenses.png";
        break;
    // Folder names do not follow the cell names: the eye-shade tools are under "eyeliner/", the
    // eyeliner tools under "eye Liner/".
    case kEyeShadeBoxCell:
        fixed = "eyeliner/mp_eye_liner_box.png";
        break;
    case kEyeShadeBrushCell:
        fixed = "eyeliner/mp_eye_liner_brush.png";
        break;
    case kEyelinerBoxCell:
        fixed = "eye Liner/mp_liner_box.png";
        break;
    case kEyelinerBrushCell:
        fixed = "eye Liner/mp_liner_brush.png";
        break;
    default:
        break;
    }
    // Numbered pictures start at 1 in each group: blush cell 5 gives 1, lipstick cell 9 gives 1
    // and cell 16 gives 8, glitter lipstick starts again with cell 17 as 1, and mascara cell 27
    // gives 1.
    if (fixed)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s%s", kShelf, fixed);
    else if (cell >= kFirstBlushCell && cell <= kLastBlushCell)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%sblushon/mp_face_shades_%d.png",
                      kShelf, cell - 4);
    else if (cell >= kFirstLipstickCell && cell <= 16)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%slipstick/mp_o_lips_%d.png", kShelf,
                      cell - 8);
    else if (cell >= 17 && cell <= kLastLipstickCell)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%slipstick/mp_o_lips_glitter_%d.png",
                      kShelf, cell - 16);
    else if (cell >= kFirstMascaraCell && cell <= kLastMascaraCell)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%smaskara stick/mp_maskara_%d.png",
                      kShelf, cell - 26);
    else
        return nullptr;
    return buffer;
}

// The switch must come before the ranges: cells 12, 16, 20 and 24 are wider than the 80 units the
// lipstick range would give them.
CellSize cellSize(int cell) {
    switch (cell) {
    case 0:
        return {90, 119};
    case 1:
        return {360, 145};
    case 2:
        return {453, 114};
    case 3:
        return {360, 208};
    case 4:
        return {287, 65};
    case 5:
    case 7:
        return {186, 200};
    case 6:
        return {186, 20};
    case 8:
        return {200, 200};
    case 12:
        return {166, 200};
    case 16:
        return {120, 200};
    case 20:
        return {170, 200};
    case 24:
        return {250, 200};
    case 25:
        return {310, 260};
    case 26:
        return {330, 205};
    default:
        break;
    }
    if (cell >= kFirstLipstickCell && cell <= kLastLipstickCell) return {80, 200};
    if (cell >= kFirstMascaraCell && cell <= kLastMascaraCell) return {110, 300};
    return {120, 115};
}

// An index outside the shelf gets 0 x 0, unlike cellSize, which falls back to a real size.
CellSize hitSize(int cell) {
    switch (cell) {
    case 0:
        // The skin-tone tool's picture (80 x 100 at 10, 15 in its cell of
        // 90), not the hair brush's head beside it.
        return {90, 115};
    case 1:
        return {286, 145};
    case 2:
        return {241, 114};
    case 3:
        return {285, 208};
    case 4:
        return {153, 65};
    case 25:
        return {226, 255};
    case 26:
        return {226, 198};
    default:
        break;
    }
    if (cell >= kFirstBlushCell && cell <= kLastBlushCell) return {177, 199};
    if (cell >= kFirstLipstickCell && cell <= kLastLipstickCell) return {103, 195};
    if (cell >= kFirstMascaraCell && cell <= kLastMascaraCell) return {94, 296};
    return {0, 0};
}

// The lipstick pages share one pattern: 10, 12, 13 and 15 on the first, and the same cells plus 8
// on the second.
bool isRaisedCell(int cell) {
    switch (cell) {
    case 10:
    case 12:
    case 13:
    case 15:
    case 18:
    case 20:
    case 21:
    case 23:
        return true;
    default:
        return false;
    }
}

// Each test relies on the ones before it having failed, so the limits must stay in rising order:
// cell 16 is on page 4, cell 17 on page 5.
int pageOfCell(int cell) {
    if (cell <= kLensesCell) return 1;
    if (cell <= kEyeShadeBrushCell) return 2;
    if (cell <= kLastBlushCell) return 3;
    if (cell <= 16) return 4;
    if (cell <= kLastLipstickCell) return 5;
    if (cell <= kEyelinerBrushCell) return 6;
    return 7;
}

int capOfLipstick(int lipstick) {
    return lipstick >= 1 && lipstick <= 16 ? kCaps[lipstick - 1] : 1;
}

// The index is not checked, so a new Category needs its row in kRows first.
const CategoryRow& categoryRow(Category category) {
    return kRows[static_cast<int>(category)];
}

} // namespace makeup
