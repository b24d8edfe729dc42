#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"

namespace mk {
class Node;
class Sprite;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
} // namespace mk
class helping;

// The spa's tool shelf: the strip of fifteen cells along the bottom, the page
// of it shown, and where each cell can be touched. The screen stays the
// table's data source and delegate and asks the shelf for its answers.
class SpaToolShelf {
public:
    // The picture of a shelf cell.
    static constexpr int kPictureTag = 1;
    // How high a tool's picture stands in its cell, in design units.
    static constexpr float kPictureLift = 25;

    // The hit-size table: each cell's touch width (gw) and then each cell's
    // touch height (gh); also the size of a tool while it is carried.
    void makeHitSizes();
    // The strip, w x h, paged by the screen's arrows only (its own touches
    // are off), added to `screen` at depth 25 with its cells loaded.
    void build(mk::TableViewDataSource* source, mk::TableViewDelegate* delegate, mk::Node* screen,
               float w, float h);

    mk::TableView* table() const { return m_table; }
    mk::Array* hitSizes() const { return m_hitSizes.get(); }
    int page() const { return m_page; }
    // How far the strip is shifted left on the page shown.
    float pageShift() const;
    float hitWidth(unsigned cell) const;
    float hitHeight(unsigned cell) const;
    // The boxed entries of the hit-size table, or null.
    mk::Float* boxedHitWidth(unsigned cell) const;
    mk::Float* boxedHitHeight(unsigned cell) const;
    // Whether `p` (window) lies strictly inside the cell's touch area now.
    bool touches(unsigned cell, mk::Vec2 p, helping& tests) const;
    // Where the cell stands on the strip.
    mk::Vec2 home(unsigned cell) const;
    // The cell in view, or null (scrolled away).
    mk::TableViewCell* cellAt(unsigned cell) const;
    mk::Sprite* cellPicture(unsigned cell) const;
    static mk::Sprite* pictureOf(mk::TableViewCell* cell);

    // What the table asks of its data source.
    static mk::Size defaultCellSize();
    static mk::Size cellSize(unsigned cell);
    static mk::TableViewCell* makeCell(mk::TableView* table, unsigned cell);

    // One page on (+1) or back (-1): the strip scrolls in 0.5 s.
    void turn(int step);
    // The opening sweep: the strip jumps to its far end, hidden, then shows
    // and scrolls back to page 1 in `seconds`.
    void jumpToFarEnd();
    void sweepHome(float seconds);
    void show(bool shown);

private:
    // The height of a tool's picture in its cell on the tall device.
    static float standingHeight(float shiftUp);
    mk::TableView* m_table = nullptr; // a child of the screen
    mk::RefPtr<mk::Array> m_hitSizes;
    int m_page = 1;
};
