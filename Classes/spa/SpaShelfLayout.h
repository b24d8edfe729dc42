#pragma once

// The spa's tool shelf as plain data: what each of the fifteen cells shows, how
// big it is, where its touch area lies and what touching it does. Lengths are
// design units (768 x 1024); the screen converts them with Utils.

namespace spa {

inline constexpr unsigned kCellCount = 15;
inline constexpr int kPageCount = 4;

// What a touch on a cell does.
enum class Tool {
    None,
    Soap,
    Shower,
    CreamBrush,
    FacialBrush,
    Cucumber,
    Tweezers,
    PimpleCatcher,
    BlackheadRemover,
};

struct ShelfCell {
    const char* picture;
    float width;      // cell width (gw)
    float height;     // cell height (gh)
    float shiftRight; // picture shift inside the cell after scaling (gw)
    float shiftUp;    // (gh; negative moves it down)
    int page;         // the page on which touches reach it
    Tool tool;        // Tool::None: a jar or box whose touch makes `hops` hop
    int hops;         // cell that hops when this one is touched, or -1
    float hitWidth;   // touch area and carried size (gw, gh)
    float hitHeight;
};

inline constexpr ShelfCell kShelf[kCellCount] = {
    {"spa/spa_soup_bottle.png", 230, 100, 0, 0, 1, Tool::None, 1, 110, 256},
    {"spa/spa_soup.png", 290, 100, 15, 0, 1, Tool::Soap, -1, 219, 171},
    {"spa/spa_shower.png", 260, 100, 0, -470, 1, Tool::Shower, -1, 224, 772},
    {"spa/spa_pink_brush.png", 340, 100, 0, 0, 2, Tool::CreamBrush, -1, 299, 123},
    {"spa/spa_pink_cream.png", 160, 100, 0, 0, 2, Tool::None, 3, 172, 107},
    {"spa/spa_shower.png", 295, 100, 0, -470, 2, Tool::Shower, -1, 224, 772},
    {"spa/spa_shelf_cucumbe_1.png", 110, 100, 0, 0, 3, Tool::Cucumber, -1, 111, 76},
    {"spa/spa_shelf_cucumbe_2.png", 150, 100, 0, -10, 3, Tool::Cucumber, -1, 111, 76},
    {"spa/spa_blue_cream.png", 100, 100, 0, 15, 3, Tool::None, 9, 173, 108},
    {"spa/spa_blue_brush.png", 100, 100, 0, -20, 3, Tool::FacialBrush, -1, 211, 104},
    {"spa/spa_shower.png", 275, 100, 0, -470, 3, Tool::Shower, -1, 224, 772},
    {"spa/spa_tweezer.png", 160, 100, 0, 0, 4, Tool::Tweezers, -1, 174, 93},
    {"spa/spa_pimple_catcher.png", 310, 100, 0, 0, 4, Tool::PimpleCatcher, -1, 259, 104},
    {"spa/spa_black_head_remover.png", 140, 100, 0, 0, 4, Tool::None, 14, 98, 234},
    {"spa/spa_black_head_remover_mois.png", 250, 255, 0, 0, 4, Tool::BlackheadRemover, -1, 122, 89},
};

// Cells of each page in the order a touch tests them: a jar comes before the
// tool it makes hop.
inline constexpr int kPageCells[kPageCount][5] = {
    {0, 1, 2, -1, -1},
    {4, 3, 5, -1, -1},
    {6, 7, 8, 9, 10},
    {11, 12, 13, 14, -1},
};

// The two cucumber cells, and the tweezers cell whose picture opens and shuts.
inline constexpr unsigned kCucumberCells[2] = {6, 7};
inline constexpr unsigned kTweezersCell = 11;

// What the washing tools reveal, with the id that keeps a page from setting
// the same wash up twice in a row. Each page's shower has its own id.
inline constexpr const char* kFoamPicture = "spa/spa_face_wash.png";
inline constexpr const char* kCleanFacePicture = "spa/spa_face_lips.png";
inline constexpr const char* kCreamPicture = "spa/spa_face_cream.png";
inline constexpr const char* kFacialPicture = "spa/spa_facial.png";
inline constexpr const char* kPimplesPicture = "spa/spa_pimples.png";
inline constexpr const char* kBlackheadsPicture = "spa/spa_blackheads.png";
inline constexpr int kSoapId = 1;
inline constexpr int kCreamId = 11;
inline constexpr int kFacialId = 21;
inline constexpr int kPimplesId = 31;
inline constexpr int kBlackheadsId = 32;
inline constexpr int showerId(int page) {
    return 2 + 10 * (page - 1);
}

} // namespace spa
