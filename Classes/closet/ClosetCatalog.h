#pragma once

// What the closet offers: seven categories, each a button on the category
// shelf, a row of thumbnails on the item shelf and a series of full-figure
// garment pictures worn on one layer of the figure. Plain data, shared by the
// screen, its tests and its benchmark.

namespace closet {

// Which garment layer of the figure a category dresses.
enum class Layer { Shoes, Necklace, Glasses, Clothes, EarRings, Hat, Purse };

struct Category {
    int id;                  // the screen's constant for the category (1 to 7)
    const char* button;      // picture of its cell on the category shelf
    int items;               // thumbnails on the item shelf, numbered from 1
    const char* thumbFolder; // thumbnail name: folder + prefix + n + ".png"
    const char* thumbPrefix;
    Layer layer;
    const char* picturePrefix; // garment picture: prefix + n + ".png"
    // Item shelf layout, design units.
    float cellWidth, cellHeight;
    float thumbX, thumbY;
    float openOffsetY; // the item shelf's scroll position when the category opens
};

inline constexpr int kCategoryCount = 7;
// No category open yet.
inline constexpr int kNoCategory = 0;

// In shelf order: cell k of the category shelf opens kCategories[k].
inline constexpr Category kCategories[kCategoryCount] = {
    {1, "CLoset/screen_buttons/closet_shoes_normal.png", 9, "CLoset/thumbnail/Shoes/", "cl_shoe_",
     Layer::Shoes, "CLoset/Object/Shoes/cl_o_shoe_", 180, 155, 0, 0, -860},
    {2, "CLoset/screen_buttons/closet_neckles_normal.png", 6, "CLoset/thumbnail/Necklace/",
     "cl_neckles_", Layer::Necklace, "CLoset/Object/Necklace/cl_o_neckles_", 180, 108, 0, 0, -100},
    {3, "CLoset/screen_buttons/closet_sunglasses_normal.png", 7, "CLoset/thumbnail/glasses/",
     "cl_glass_", Layer::Glasses, "CLoset/Object/glasses/cl_o_glasses_", 180, 100, -10, 0, -100},
    {4, "CLoset/screen_buttons/closet_dress_normal.png", 24, "CLoset/thumbnail/Cloths/",
     "cl_cloth_", Layer::Clothes, "CLoset/Object/Cloth/cl_o_paint_", 170, 190, 0, 0, -4040},
    {5, "CLoset/screen_buttons/closet_earring_normal.png", 6, "CLoset/thumbnail/Earings/",
     "cl_earring_", Layer::EarRings, "CLoset/Object/Earings/cl_o_earring_", 180, 100, 10, 0, -10},
    {6, "CLoset/screen_buttons/closet_propes_normal.png", 5, "CLoset/thumbnail/Hair Props/",
     "cl_hat_", Layer::Hat, "CLoset/Object/Hair Props/cl_o_hat_", 130, 90, -20, 0, 50},
    {7, "CLoset/screen_buttons/closet_purse_normal.png", 8, "CLoset/thumbnail/Purse/", "cl_purse_",
     Layer::Purse, "CLoset/Object/Purses/cl_o_purse_", 120, 140, -20, 0, -530},
};

// Clothes 1 to 8 are worn on the lower garment layer, the rest on the upper.
inline constexpr int kLastLowerGarment = 8;

// Width of each category shelf cell (design units; every cell is 200 high).
inline constexpr float kShelfCellWidths[kCategoryCount] = {170, 170, 170, 370, 190, 180, 180};
inline constexpr float kShelfCellHeight = 200;
// The one cell size both shelves give when asked for a size for the whole
// table (design units); each cell's own size is the one used.
inline constexpr float kAnyCellWidth = 180, kAnyCellHeight = 200;
// The category shelf shows cells 0 to 3 on page 1 and 4 to 6 on page 2, one
// view width (768) further on.
inline constexpr int kFirstCellOfPage2 = 4;
inline constexpr float kPageWidth = 768;

// Index of the category whose constant is `id`, or -1.
inline constexpr int categoryIndexOfId(int id) {
    for (int k = 0; k < kCategoryCount; ++k)
        if (kCategories[k].id == id) return k;
    return -1;
}

} // namespace closet
