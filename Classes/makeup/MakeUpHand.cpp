/*
 * Tracks what the player holds and turns finger points into the points where a brush rubs. The
 * tools are created once, hidden, and afterwards this code only shows, moves and hides them. There
 * are two ways to hold something: takeCell remembers a shelf cell by index and size, while
 * holdBlush or holdLipstick records a number and takeTool shows the sprite that will travel.
 * follow reads whichever of these was left behind, so one of them has to run before it. Putting a
 * blush or lipstick back clears its in-hand flag but not the held flag or the moving tool.
 */
#include "makeup/MakeUpHand.h"

#include "makeup/MakeUpPictures.h"
#include "shell/Utils.h"

#include <cstdio>

namespace {

// `picture` is a full path for the blushes but a bare file name for the lipsticks; buildTools puts
// the lipstick folder in front of the latter.
struct ToolPlace {
    const char* picture;
    float x, y; // design units: where the tool stands over its cell
    int depth;
};

// The space before the slash belongs to the folder name, here and in the two paths below, so it
// must not be trimmed.
constexpr const char* kBlushTool =
    "make up/make_up_images/temp Images/temp Blushon /mp_temp_blushon.png";
constexpr const char* kTempBlush = "make up/make_up_images/temp Images/temp Blushon /";
constexpr const char* kTempLips = "make up/make_up_images/temp Images/temp Lips /";

// Slot 0 is blush 1. The four share one picture and differ in place and depth; both depths lie
// above the shelf table's 10, so a tool is drawn over the cells.
constexpr ToolPlace kBlushTools[4] = {
    {kBlushTool, 20, 33, 21},
    {kBlushTool, 200, 33, 21},
    {kBlushTool, 392, 33, 19},
    {kBlushTool, 580, 33, 19},
};

// Lipsticks 1-8 are the plain ones and 9-16 the glitter ones, so lipstick 9 is slot 8, glitter_1.
constexpr ToolPlace kLipstickTools[16] = {
    {"mp_temp_lips_1.png", -20, 13, 21},         {"mp_temp_lips_2.png", 100, 45, 19},
    {"mp_temp_lips_3.png", 140, 13, 19},         {"mp_temp_lips_4.png", 260, 45, 19},
    {"mp_temp_lips_5.png", 395, 45, 19},         {"mp_temp_lips_6.png", 465, 13, 19},
    {"mp_temp_lips_7.png", 570, 45, 19},         {"mp_temp_lips_8.png", 645, 13, 19},
    {"mp_temp_lips_glitter_1.png", -20, 13, 19}, {"mp_temp_lips_glitter_2.png", 95, 45, 19},
    {"mp_temp_lips_glitter_3.png", 135, 13, 19}, {"mp_temp_lips_glitter_4.png", 260, 45, 19},
    {"mp_temp_lips_glitter_5.png", 390, 50, 19}, {"mp_temp_lips_glitter_6.png", 460, 13, 19},
    {"mp_temp_lips_glitter_7.png", 570, 45, 19}, {"mp_temp_lips_glitter_8.png", 645, 13, 19},
};

// A picture that cannot be created gives null, which leaves that tool's slot empty; the lookups
// then return null for it, and their callers here check for that.
mk::Sprite* placeTool(mk::Node* screen, const std::string& file, const ToolPlace& p) {
    mk::Sprite* tool = mk::Sprite::create(file);
    if (!tool) return tool;
    tool->setPosition(Utils::getWidth(p.x), Utils::getHeight(p.y));
    // The lower left corner is the anchor, so a position names the tool's corner; follow subtracts
    // half the box to centre the tool on the finger and depends on this.
    tool->setAnchorPoint({0, 0});
    Utils::makeMultiResolution(tool);
    if (screen) screen->addChild(tool, p.depth);
    tool->setVisible(false);
    return tool;
}

} // namespace

void MakeUpHand::buildTools(mk::Node* screen) {
    for (std::size_t k = 0; k < m_blushTools.size(); ++k)
        m_blushTools[k] = placeTool(screen, kBlushTools[k].picture, kBlushTools[k]);
    for (std::size_t m = 0; m < m_lipstickTools.size(); ++m)
        m_lipstickTools[m] = placeTool(screen, std::string(kTempLips) + kLipstickTools[m].picture,
                                       kLipstickTools[m]);
}

// Numbers count from 1 and slots from 0: blush 4 is slot 3, while 0 (no blush chosen yet) and 5
// give null.
mk::Sprite* MakeUpHand::blushTool(int k) const {
    return k >= 1 && k <= 4 ? m_blushTools[static_cast<std::size_t>(k - 1)].get() : nullptr;
}

mk::Sprite* MakeUpHand::lipstickTool(int m) const {
    return m >= 1 && m <= 16 ? m_lipstickTools[static_cast<std::size_t>(m - 1)].get() : nullptr;
}

// Leaves m_movingTool alone: an earlier blush or lipstick may still be there, but follow does not
// move it for the cosmetics whose cell travels.
void MakeUpHand::takeCell(int cell, mk::Vec2 home, mk::Vec2 size) {
    m_toolHeld = true;
    m_carry.setHome(home);
    m_selectedCell = cell;
    m_toolSize = size;
}

// Reads and clears in one step, so a second call gives false until tilt runs again.
bool MakeUpHand::untilt() {
    const bool was = m_mascaraTilt;
    m_mascaraTilt = false;
    return was;
}

// Does not set m_toolHeld, as holdLipstick does; for a blush that comes from takeTool or
// setToolHeld.
void MakeUpHand::holdBlush(int k) {
    m_blushNumber = k;
    m_blushInHand = true;
}

void MakeUpHand::holdLipstick(int m) {
    m_lipstickNumber = m;
    m_lipstickInHand = true;
    m_toolHeld = true;
}

// The held flag is set before the null check, so a missing picture still counts as a held tool;
// the previous moving tool then stays the current one.
void MakeUpHand::takeTool(mk::Sprite* tool) {
    m_toolHeld = true;
    if (!tool) return;
    // Home is read from the sprite's present position, so this has to run before follow moves the
    // tool.
    m_carry.setHome(tool->getPosition());
    tool->setVisible(true);
    m_movingTool = tool;
}

// Blush k lives in cell k + 4 (cells 5-8) and lipstick m in cell m + 8 (cells 9-24). With blush 2
// out, cell 6 gets mp_temp_blushon_obj_2.png and every other cell an empty string, unless a
// lipstick is out too.
std::string MakeUpHand::standInPicture(int cell) const {
    char file[160];
    if (m_blushInHand && cell == m_blushNumber + 4) {
        std::snprintf(file, sizeof file, "%smp_temp_blushon_obj_%d.png", kTempBlush, m_blushNumber);
        return file;
    }
    if (m_lipstickInHand && cell == m_lipstickNumber + 8) {
        std::snprintf(file, sizeof file, "%smp_temp_lipstick_cap_%d.png", kTempLips,
                      makeup::capOfLipstick(m_lipstickNumber));
        return file;
    }
    return {};
}

// Only hides the tool and does not move it home. The number is kept after the flag clears, so
// standInPicture stops matching while the caller still learns which cell to restore.
int MakeUpHand::putBlushBack() {
    if (!m_blushInHand) return 0;
    if (mk::Sprite* tool = blushTool(m_blushNumber)) tool->setVisible(false);
    m_blushInHand = false;
    return m_blushNumber;
}

int MakeUpHand::putLipstickBack() {
    if (!m_lipstickInHand) return 0;
    if (mk::Sprite* tool = lipstickTool(m_lipstickNumber)) tool->setVisible(false);
    m_lipstickInHand = false;
    return m_lipstickNumber;
}

// Handles the points in order, so the carried thing ends at the last point that was accepted.
// Example for a mascara of 100 x 80 at finger (300, 400) on page 1: the cell goes to (225, 360)
// and the brush to (350, 440) less 80 scaled units. On page 2 the cell's x gains one page width,
// while the brush stays in screen coordinates.
std::vector<mk::Vec2> MakeUpHand::follow(Cosmetic cosmetic, int page, mk::Node* cell,
                                         const std::vector<mk::Vec2>& points) const {
    const float tw = m_toolSize.x;
    const float th = m_toolSize.y;
    // A held cell is placed in the shelf's content, which the page shifts.
    const float pageShift = static_cast<float>(page - 1) * Utils::getWidth(768);
    mk::Sprite* tool = m_movingTool.get();
    // Measured once, since moving the tool does not change its size. Without a tool the box is
    // empty, and blush and lipstick still give brush points.
    const mk::Size toolBox = tool ? tool->boundingBox().size : mk::Size();
    std::vector<mk::Vec2> brush;
    brush.reserve(points.size());
    for (const mk::Vec2& p : points) {
        const float a = p.x, b = p.y;
        switch (cosmetic) {
        case Cosmetic::mascara:
            if (cell) cell->setPosition(a - 0.75f * tw + pageShift, b - 0.5f * th);
            brush.emplace_back(a + 0.5f * tw, b + 0.5f * th - Utils::getHeight(80));
            break;
        case Cosmetic::eyeShade:
            // The break leaves only the switch: on another page nothing moves and no point is
            // added, however long the stroke.
            if (page != 2) break;
            if (cell) cell->setPosition(a - 0.75f * tw + pageShift, b - 0.5f * th);
            brush.emplace_back(a - 0.5f * tw, b + Utils::getHeight(10));
            break;
        case Cosmetic::blush:
            if (page != 3) break;
            if (tool) tool->setPosition(a - 0.5f * toolBox.width, b - 0.5f * toolBox.height);
            brush.emplace_back(a, b);
            break;
        case Cosmetic::lipstick:
            // Tested point by point, so a stroke that crosses 512 design units gives brush points
            // only for the part below it, and the lipstick stays at the last such point.
            if (!(b < Utils::getHeight(512))) break;
            if (tool) tool->setPosition(a - 0.5f * toolBox.width, b - 0.5f * toolBox.height);
            brush.emplace_back(a, b + 0.5f * toolBox.height - Utils::getHeight(10));
            break;
        case Cosmetic::eyeliner:
            if (cell) cell->setPosition(a - 0.75f * tw + pageShift, b - 0.5f * th);
            brush.emplace_back(a - Utils::getWidth(140), b + Utils::getHeight(50));
            break;
        case Cosmetic::none:
            break;
        }
    }
    return brush;
}
