#pragma once

#include "closet/ClosetCatalog.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

#include <string>

namespace mk {
class Node;
}

namespace closet {

// The item shelf at the right of the closet: a vertical strip of the open
// category's thumbnails on its own shelf picture. It is made on first need
// (a category touched, or the shoes opening by themselves); until then the
// shelf picture stays hidden.
class ClosetItemShelf {
public:
    ClosetItemShelf() = default;
    ClosetItemShelf(const ClosetItemShelf&) = delete;
    ClosetItemShelf& operator=(const ClosetItemShelf&) = delete;
    // A shelf that outlives the closet no longer calls back into it.
    ~ClosetItemShelf();

    // The shelf picture on `screen`, hidden until the shelf is made.
    void addShelfImage(mk::Node* screen, float w, float h);
    // Makes the strip on `screen` (which answers for it) and shows the shelf
    // picture.
    void make(mk::Node* screen, mk::TableViewDataSource* source, mk::TableViewDelegate* delegate,
              float w, float h);
    bool created() const { return m_created; }
    mk::TableView* table() const { return m_table.get(); }
    bool is(const mk::TableView* table) const { return table && table == m_table.get(); }
    void showShelfImage() const;

    // Shows the strip listing `row` (when the strip exists).
    void open(const Category& row);
    // Lists `row`: its items, scrolled to where the category opens.
    void list(const Category& row);

    int currentCategory() const { return m_category; }
    int itemCount() const { return m_itemCount; }
    const std::string& thumbnailPrefix() const { return m_thumbPrefix; }
    // The open category's row, or null while none is.
    const Category* currentRow() const;

    // The strip's cells.
    unsigned count() const { return static_cast<unsigned>(m_itemCount); }
    mk::Size cellSize(unsigned idx) const;
    mk::TableViewCell* cell(mk::TableView* table, unsigned idx) const;
    // Item n (from 1) of the open category for a touched cell, or 0.
    int itemOf(const mk::TableViewCell* cell) const;

    mk::Sprite* shelfImage() const { return m_shelfImage.get(); }
    void setShelfImage(mk::Sprite* image) { m_shelfImage = image; }

    // Back to no shelf and no category (the closet lets go of its children).
    void letGo();

private:
    mk::RefPtr<mk::TableView> m_table;
    bool m_created = false;
    int m_category = kNoCategory;
    int m_itemCount = 0;
    std::string m_thumbPrefix = "cl_glass_";
    mk::RefPtr<mk::Sprite> m_shelfImage;
};

} // namespace closet
