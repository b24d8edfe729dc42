#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <vector>

namespace mk::detail {

// Where the cells of a table lie in its scrolling content, and which of them a
// given content offset brings into view. Cells are laid side by side from 0 in
// index order, each by its own size along the scrolling axis.
class TableLayout {
public:
    struct Range {
        unsigned first = 0;
        unsigned last = 0; // inclusive
        bool empty = true;
    };

    // topDown applies to vertical tables only: index 0 at the top of the content.
    void rebuild(const std::vector<Size>& cellSizes, bool horizontal, bool topDown, Size viewSize);

    unsigned count() const { return static_cast<unsigned>(m_sizes.size()); }
    Size contentSize() const { return m_contentSize; }
    // Lower-left corner of the cell in content coordinates; (0, 0) when out of range.
    Vec2 cellPosition(unsigned index) const;
    Size cellSize(unsigned index) const;

    // Cells that overlap the view by more than an edge when the content sits at
    // `offset` inside a view of `viewSize`.
    Range visibleRange(Vec2 offset, Size viewSize) const;
    // The cell whose span along the scrolling axis holds the content point.
    std::optional<unsigned> indexAt(Vec2 contentPoint) const;

private:
    // Span of a cell along the scrolling axis, in content coordinates.
    float spanStart(unsigned index) const;
    float spanLength(unsigned index) const;

    std::vector<Size> m_sizes;
    std::vector<float> m_starts; // sum of the lengths before each cell
    float m_total = 0;
    bool m_horizontal = true;
    bool m_topDown = false;
    Size m_contentSize;
};

} // namespace mk::detail
