#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/TableView.h"
#include "shell/ToolCarry.h"
#include "spa/SpaShelfLayout.h"

class SpaToolShelf;

// The tool in the player's hand: its shelf cell and the finger that carries
// it, which tool it is, whether moving it rubs, the shower's spray, and the
// treatment last set up on this page (so that taking the same tool again goes
// on with the same wash). Where the tool and its brush stand along a stroke
// is worked out here too.
class SpaHand {
public:
    // The shower's spray on its cell.
    static constexpr int kSprayTag = 100;

    ToolCarry& carry() { return m_carry; }
    const ToolCarry& carry() const { return m_carry; }
    mk::TableViewCell* cell() const { return m_cell.get(); }
    spa::Tool tool() const { return m_tool; }
    void setTool(spa::Tool tool) { m_tool = tool; }
    bool rubbing() const { return m_rubbing; }
    void setRubbing(bool on) { m_rubbing = on; }

    // Makes `id` the page's treatment; false when it already is (nothing
    // new to set up).
    bool startTreatment(int id);
    // No treatment set up: the next tool sets its own up again.
    void forgetTreatment() { m_treatment = 0; }
    // The treatment started last (0 for none), and starting it again as it was.
    int treatment() const { return m_treatment; }
    void resumeTreatment(int id) { m_treatment = id; }

    // Takes the shelf cell `index` standing at `home` on the strip.
    void take(mk::TableViewCell* cell, unsigned index, mk::Vec2 home);
    // The shower's water, behind its picture, on the carried cell.
    void attachSpray(float w, float h);

    // How far the stroke of the carried tool lies from the finger.
    mk::Vec2 strokeOffset(const SpaToolShelf& shelf) const;
    // Stands the carried tool at the stroke point `q` (window); the tweezers
    // come to the front of the strip.
    void place(mk::Vec2 q, const SpaToolShelf& shelf);
    // Where the brush of the carried tool rubs for the stroke point `q`.
    mk::Vec2 brushAt(mk::Vec2 q, const SpaToolShelf& shelf) const;

    // The tool is back on its place at once (a page change ends the carry).
    void backHomeAtOnce();
    // Nothing in the hand any more: the spray goes, the tweezers stand
    // upright again, and the finger is free.
    void putDown();

private:
    ToolCarry m_carry;
    mk::RefPtr<mk::TableViewCell> m_cell;
    int m_index = -1;
    spa::Tool m_tool = spa::Tool::None;
    int m_treatment = 0;
    bool m_rubbing = false;
    bool m_spray = false;
};
