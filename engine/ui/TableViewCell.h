#pragma once

#include "engine/scene/Node.h"

#include <climits>

namespace mk {

// One cell of a table view: a plain node (anchor and position at its lower-left
// corner, in the table's content) that knows which index it shows.
class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = UINT_MAX;

    static TableViewCell* create();

    unsigned getIdx() const { return m_idx; }
    void setIdx(unsigned idx) { m_idx = idx; }
    // Forgets the index (when the cell goes to the reuse queue).
    void reset() { m_idx = kInvalidIndex; }

protected:
    friend struct detail::Creator;
    TableViewCell() = default;

private:
    unsigned m_idx = kInvalidIndex;
};

} // namespace mk
