#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "makeup/MakeUpCatalogue.h"

#include <string>

// The make-up screen's shelf of variants on the right: the skin tones,
// hairstyles, eye colours, eye shades or eyeliners of one category, opened
// when the player takes the matching tool and scrolled by dragging; with its
// backdrop picture, shown and hidden with it.
class MakeUpVariantShelf {
public:
    using Category = makeup::Category;

    // The backdrop on the right edge (depth 3), hidden.
    void addImage(mk::Node* screen, float w, float h);
    // The table at (0.825 w, 0.3 h), depth 10, taking touches itself; no
    // cells until a category opens.
    void build(mk::Node* screen, mk::TableViewDataSource* source, mk::TableViewDelegate* delegate,
               float w, float h);
    // The table may outlive the screen if someone else holds it: it stops
    // calling back into the screen.
    void unhook() const;

    mk::TableView* table() const { return m_table.get(); }
    bool owns(const mk::TableView* table) const { return table && table == m_table.get(); }
    mk::Sprite* image() const { return m_image.get(); }
    void setImage(mk::Sprite* image) { m_image = image; }
    // What it shows; it stays set while the shelf is hidden.
    Category category() const { return m_category; }

    unsigned int cellCount() const { return static_cast<unsigned>(m_count); }
    mk::Size cellSize() const;
    mk::TableViewCell* cellAt(mk::TableView* table, unsigned int idx) const;

    // Shows the shelf with the category's variants, at its opening offset.
    void open(Category category);
    // Hides the shelf and its backdrop.
    void hide() const;

private:
    mk::RefPtr<mk::TableView> m_table;
    mk::RefPtr<mk::Sprite> m_image;
    Category m_category = Category::none;
    int m_count = 0;
    std::string m_prefix;
};
