#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

#include <string>
#include <vector>

class helping;

// The make-up screen's tool shelf along the bottom edge: 34 cells shown one
// page of seven at a time, paged only by the arrows (its own touch handling
// is off: the screen hit-tests its cells), its backdrop picture and the hit
// size of every cell.
class MakeUpToolShelf {
public:
    // The tag of a cell's picture.
    static constexpr int kCellPictureTag = 40;

    // The hit sizes of the 34 cells: widths, then heights, scaled.
    void buildHitSizes();
    // The backdrop, its lower edge on the screen's (depth 3).
    void addImage(mk::Node* screen, float w);
    // The table at (0, 10), depth 10, its 34 cells loaded.
    void build(mk::Node* screen, mk::TableViewDataSource* source, mk::TableViewDelegate* delegate);
    // The table may outlive the screen if someone else holds it: it stops
    // calling back into the screen.
    void unhook() const;

    mk::TableView* table() const { return m_table.get(); }
    bool owns(const mk::TableView* table) const { return table && table == m_table.get(); }
    mk::Sprite* image() const { return m_image.get(); }
    void setImage(mk::Sprite* image) { m_image = image; }
    void setVisible(bool visible) const;

    unsigned int cellCount() const;
    mk::Size cellSize(unsigned int idx) const;
    // Cell idx with its picture, or with `standIn` while its tool is out.
    mk::TableViewCell* cellAt(mk::TableView* table, unsigned int idx,
                              const std::string& standIn) const;
    // The cell when it is in view, else null.
    mk::TableViewCell* cell(int idx) const;
    // Where the table lays cell idx out in its content.
    mk::Vec2 cellOrigin(int idx) const;
    // Gives the shown cell a new picture; a cell out of view is rebuilt from
    // the screen's state when it comes back.
    void setCellPicture(int idx, const std::string& file) const;

    const std::vector<mk::RefPtr<mk::Float>>& hitSizes() const { return m_hitSizes; }
    // Width and height of cell idx's hit area.
    mk::Vec2 hitSize(int idx) const;
    // The origin of cell idx's hit area on the current page.
    mk::Vec2 hitOrigin(int idx) const;
    bool hits(helping* test, int idx, float x, float y) const;

    // 1-7: the only record of which page the shelf shows.
    int page() const { return m_page; }
    // Scrolls one page on (+1) or back (-1), animated.
    void turnPage(int by);
    // The opening: the shelf starts scrolled almost its whole length away and
    // slides back to the first page.
    void startFarAway() const;
    void slideHome(float seconds) const;

private:
    mk::RefPtr<mk::TableView> m_table;
    mk::RefPtr<mk::Sprite> m_image;
    std::vector<mk::RefPtr<mk::Float>> m_hitSizes;
    int m_page = 1;
};
