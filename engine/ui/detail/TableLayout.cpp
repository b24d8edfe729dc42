/*
 * Works out where table cells lie along the scrolling axis and answers queries about them. rebuild
 * stores the sizes and their running sums; the position, range and point lookups all read that
 * stored state, so it must run again whenever sizes, direction, fill order or view size change.
 */
#include "engine/ui/detail/TableLayout.h"

namespace mk::detail {

void TableLayout::rebuild(const std::vector<Size>& cellSizes, bool horizontal, bool topDown,
                          Size viewSize) {
    m_sizes = cellSizes;
    m_horizontal = horizontal;
    m_topDown = topDown && !horizontal;
    m_starts.resize(m_sizes.size());
    // Summed in index order so that a cell's start is exactly the sum of the
    // sizes before it, as callers compute it.
    float pos = 0;
    // Lengths 40, 60 and 50 give starts 0, 40 and 100 and a total of 150.
    for (std::size_t i = 0; i < m_sizes.size(); ++i) {
        m_starts[i] = pos;
        pos += m_horizontal ? m_sizes[i].width : m_sizes[i].height;
    }
    m_total = pos;
    m_contentSize = m_horizontal ? Size(m_total, viewSize.height) : Size(viewSize.width, m_total);
}

Vec2 TableLayout::cellPosition(unsigned index) const {
    if (index >= m_sizes.size()) return {};
    if (m_horizontal) return {m_starts[index], 0};
    // Positions are lower-left corners with y going up, so the cell's own height is taken off too.
    // Heights 40, 60 and 50 put the cells at y 110, 50 and 0.
    if (m_topDown) return {0, m_total - m_starts[index] - m_sizes[index].height};
    return {0, m_starts[index]};
}

Size TableLayout::cellSize(unsigned index) const {
    return index < m_sizes.size() ? m_sizes[index] : Size();
}

float TableLayout::spanStart(unsigned index) const {
    return m_horizontal ? cellPosition(index).x : cellPosition(index).y;
}

// Does not check the index; callers must stay below count().
float TableLayout::spanLength(unsigned index) const {
    return m_horizontal ? m_sizes[index].width : m_sizes[index].height;
}

// The offset is where the content sits, so its negative is the content point at the view's edge:
// offset -100 with a view of 300 shows 100 to 400. All cells are scanned because positions rise
// with the index in some layouts and fall in top-down ones.
TableLayout::Range TableLayout::visibleRange(Vec2 offset, Size viewSize) const {
    const float lo = m_horizontal ? -offset.x : -offset.y;
    const float hi = lo + (m_horizontal ? viewSize.width : viewSize.height);
    Range r;
    for (unsigned i = 0; i < count(); ++i) {
        const float a = spanStart(i);
        const float b = a + spanLength(i);
        if (b > lo && a < hi) {
            if (r.empty) r.first = i;
            r.last = i;
            r.empty = false;
        }
    }
    return r;
}

std::optional<unsigned> TableLayout::indexAt(Vec2 contentPoint) const {
    const float p = m_horizontal ? contentPoint.x : contentPoint.y;
    for (unsigned i = 0; i < count(); ++i) {
        const float a = spanStart(i);
        // The end is exclusive, so a point on the border between two cells belongs to just one,
        // and a cell of zero length is never hit.
        if (p >= a && p < a + spanLength(i)) return i;
    }
    return std::nullopt;
}

} // namespace mk::detail
