#pragma once

// What the make-up screen's shelves hold: pictures, sizes (design units) and
// where its cosmetics come from. Plain data, shared by the screen's parts.

namespace makeup {

inline constexpr int kCellCount = 34;
inline constexpr int kPageCount = 7;

inline constexpr const char* kImages = "make up/make_up_images/";
// The face; the closet's face picture shows her as this picture places her.
inline constexpr const char* kFacePicture = "make up/make_up_images/face skins/mp_face_1.png";
// The depth of the eyes, brows and hair on the screen: above the face, its
// drawing layers and everything rubbed or put on it.
inline constexpr int kOverFaceDepth = 3;

// Cells of the horizontal shelf with a job of their own.
enum Cell : int {
    kSkinToneCell = 0,
    kHairCell = 1,
    kLensesCell = 2,
    kEyeShadeBoxCell = 3,
    kEyeShadeBrushCell = 4,
    kFirstBlushCell = 5,
    kLastBlushCell = 8,
    kFirstLipstickCell = 9,
    kLastLipstickCell = 24,
    kEyelinerBoxCell = 25,
    kEyelinerBrushCell = 26,
    kFirstMascaraCell = 27,
    kLastMascaraCell = 33,
};

struct CellSize {
    float width, height;
};

// The picture of horizontal cell i ("%d" where a number goes).
const char* cellPicture(int cell, char* buffer, int size);
// Catalogue size of horizontal cell i; 120 x 115 for any other index.
CellSize cellSize(int cell);
// The hit area's width and height (design units) of cell i.
CellSize hitSize(int cell);
// Cells whose picture (and hit area) sits gh(45) higher.
bool isRaisedCell(int cell);
// Page of the horizontal shelf on which cell i's tool is taken.
int pageOfCell(int cell);

// Lipstick m (1-16): the cap picture shown on its cell while it is out.
int capOfLipstick(int lipstick);

// What the vertical shelf shows.
enum class Category { none, skinTone, hair, eyeColour, eyeliner, eyeShade };

struct CategoryRow {
    const char* prefix;
    int cells;
    CellSize size;
    const char* format;
    float offsetY; // design units, converted with gh
};
const CategoryRow& categoryRow(Category category);

// Colour pictures of the rubbed-on cosmetics.
enum class Cosmetic { none, lipstick, eyeShade, mascara, blush, eyeliner };

} // namespace makeup
