#pragma once

#include "engine/render/FrameRecorder.h"
#include "engine/render/ViewPlacement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mk::detail {

// The surface around the game's area shows the screen's own backdrop: the
// first draw of a frame that covers the whole window, and the plain colour
// quads covering it after (a fade, a dimmer), drawn again scaled to cover the
// whole surface (centred, keeping their shape), only in the bars. They are
// painted again when the frame was drawn whole or those draws changed. A
// frame without such a draw gives each bar the plain colour of the area's
// edge beside it.
class ViewBars {
public:
    // After the frame's area was drawn (`whole`: all of it).
    void paint(WindowPresenter& window, const std::vector<FrameOp>& ops,
               const ViewPlacement& placement, bool whole);
    void forget() { m_valid = false; }

private:
    struct Mark {
        std::size_t hash;
        std::uint64_t version;
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> m_marks;
    bool m_valid = false;
};

// The ops that show in the bars, by index, in drawing order.
std::vector<std::size_t> backdropOps(const std::vector<FrameOp>& ops, float width, float height);

} // namespace mk::detail
