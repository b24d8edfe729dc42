#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "makeup/MakeUpCatalogue.h"
#include "shell/ToolCarry.h"

#include <array>
#include <string>
#include <vector>

namespace mk {
class Node;
}

// The tool in the make-up player's hand: the finger that carries it (a
// ToolCarry), whether a tool is held at all, the shelf cell that itself
// follows the finger (eye-shade brush, eyeliner brush, mascaras) or the blush
// or lipstick that comes out of its cell instead, the tilt of a mascara, and
// the twenty blush and lipstick tools that wait hidden over their cells.
class MakeUpHand {
public:
    using Cosmetic = makeup::Cosmetic;

    // The four blush and sixteen lipstick tools, hidden, children of `screen`.
    void buildTools(mk::Node* screen);
    mk::Sprite* blushTool(int k) const;    // 1-4
    mk::Sprite* lipstickTool(int m) const; // 1-16

    ToolCarry& carry() { return m_carry; }
    const ToolCarry& carry() const { return m_carry; }

    // While a tool is held, finger movement rubs.
    bool toolHeld() const { return m_toolHeld; }
    void setToolHeld(bool held) { m_toolHeld = held; }

    // Shelf cell `cell` itself is taken: it goes home to `home`; `size` (its
    // hit size) places it and its brush against the finger.
    void takeCell(int cell, mk::Vec2 home, mk::Vec2 size);
    // The taken cell, or -1; looked up by index when used, since a cell
    // scrolled out of view is gone.
    int selectedCell() const { return m_selectedCell; }
    void dropCell() { m_selectedCell = -1; }
    void tilt() { m_mascaraTilt = true; }
    // Whether the held mascara was tilted; it is not any more.
    bool untilt();

    // Blush k (1-4) or lipstick m (1-16) is out of its cell.
    void holdBlush(int k);
    void holdLipstick(int m);
    bool lipstickInHand() const { return m_lipstickInHand; }
    bool blushOrLipstickOut() const { return m_blushInHand || m_lipstickInHand; }
    // The tool comes out over its cell and follows the finger; it goes home
    // to where it stands now.
    void takeTool(mk::Sprite* tool);
    // The last tool that followed the finger (kept after it went home).
    mk::Sprite* movingTool() const { return m_movingTool.get(); }
    // The picture a shelf cell shows while its tool is out, or empty.
    std::string standInPicture(int cell) const;
    // The blush (lipstick) that was out goes back: its tool hides; its
    // number, or 0 when none was out.
    int putBlushBack();
    int putLipstickBack();

    // Moves what the finger carries along the points of a stroke and gives
    // where the brush of `cosmetic` rubs at each (none when it does not rub
    // on this page or there). `cell` is the held shelf cell, when in view.
    std::vector<mk::Vec2> follow(Cosmetic cosmetic, int page, mk::Node* cell,
                                 const std::vector<mk::Vec2>& points) const;

private:
    ToolCarry m_carry;
    bool m_toolHeld = false;
    mk::Vec2 m_toolSize;
    int m_selectedCell = -1;
    mk::RefPtr<mk::Sprite> m_movingTool;
    bool m_blushInHand = false;
    int m_blushNumber = 0;
    bool m_lipstickInHand = false;
    int m_lipstickNumber = 0;
    bool m_mascaraTilt = false;
    std::array<mk::RefPtr<mk::Sprite>, 4> m_blushTools;
    std::array<mk::RefPtr<mk::Sprite>, 16> m_lipstickTools;
};
