#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

#include <vector>

namespace mk {
class Node;
}
class helping;

namespace closet {

// The category shelf along the bottom of the closet: seven category buttons
// on two pages, on its own shelf picture. It does not take touches itself:
// only the arrows page it, and the closet tests a touch against one
// rectangle per button of the page in view.
class ClosetCategoryShelf {
public:
    ClosetCategoryShelf() = default;
    ClosetCategoryShelf(const ClosetCategoryShelf&) = delete;
    ClosetCategoryShelf& operator=(const ClosetCategoryShelf&) = delete;
    // A shelf that outlives the closet no longer calls back into it.
    ~ClosetCategoryShelf();

    // The buttons' touch sizes, scaled to the window.
    void fillHitSizes();
    // The shelf picture along the bottom of `screen` (w wide).
    void addShelfImage(mk::Node* screen, float w);
    // Makes the strip on `screen` (which answers for it), h being the window
    // height, and loads its cells.
    void make(mk::Node* screen, mk::TableViewDataSource* source, mk::TableViewDelegate* delegate,
              float h);
    mk::TableView* table() const { return m_table.get(); }

    // Which half of the shelf is in view: 1 or 2.
    int page() const { return m_page; }
    // Scrolls to `page` (animated) and remembers it.
    void turnTo(int page);
    // The category cell whose button holds `at` (window coordinates), among
    // the buttons of the page in view; -1 for none.
    int cellAt(helping& test, mk::Vec2 at) const;
    // Hit size k: width of cell k's button (k < 7), height of cell k - 7's.
    float hitSize(unsigned k) const;

    // The strip's cells.
    static unsigned count();
    static mk::Size cellSize(unsigned idx);
    static mk::TableViewCell* cell(mk::TableView* table, unsigned idx);

    mk::Sprite* shelfImage() const { return m_shelfImage.get(); }
    void setShelfImage(mk::Sprite* image) { m_shelfImage = image; }

    // Forgets the strip, its picture and the touch sizes (the closet lets go
    // of its children).
    void letGo();

private:
    mk::RefPtr<mk::TableView> m_table;
    int m_page = 1;
    std::vector<mk::RefPtr<mk::Float>> m_hitSizes;
    mk::RefPtr<mk::Sprite> m_shelfImage;
};

} // namespace closet
