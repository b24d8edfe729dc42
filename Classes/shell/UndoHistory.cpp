/*
 * Records what an action is about to change and puts it back in reverse order. While a step is
 * open, keep calls copy pixels into patches and onUndo adds callbacks, both in one entry list
 * whose order is the order of the changes. Pixels must be kept before they are drawn over, since
 * the copy is read from the target itself. Closing drops an empty step and trims the oldest; undo
 * walks the newest step's list backwards. carry rewrites patches when one target is about to be
 * merged into another.
 */
#include "shell/UndoHistory.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <utility>
#include <variant>

namespace {

// Row in the upper 16 bits, column in the lower: column 3 of row 2 gives 0x20003. Keys stay
// distinct while columns are below 65536.
std::uint32_t keyOf(int tx, int ty) {
    return (static_cast<std::uint32_t>(ty) << 16) | static_cast<std::uint32_t>(tx);
}

} // namespace

// What one step kept of one target: tiles of its pixels (or of their alpha
// only) as they were before the step first changed them. A tile all of one
// value keeps that value alone.
struct UndoHistory::Patch {
    struct Tile {
        int tx = 0, ty = 0;
        std::vector<std::uint8_t> data; // one pixel when uniform
        bool uniform = false;
    };
    mk::RefPtr<mk::RenderTexture> target;
    bool alphaOnly = true;
    std::vector<Tile> tiles;
    // Keys of the tiles above, for a quick lookup. Both must grow together: a tile missing here
    // would be read again after the brush had changed it.
    std::unordered_set<std::uint32_t> kept;

    std::size_t channels() const { return alphaOnly ? 1 : 4; }
    mk::PixelRect rectOf(int tx, int ty) const {
        // Tiles at the right and top edges are cut to the target: in one 100 pixels wide, tile 3
        // covers columns 96 to 99 only.
        const mk::PixelRect r{tx * kTile, ty * kTile, (tx + 1) * kTile, (ty + 1) * kTile};
        return r.clippedTo(target->pixelsWide(), target->pixelsHigh());
    }
    std::size_t bytes() const {
        // An estimate: each key in the set is counted with two pointers for its node and bucket.
        std::size_t n = sizeof(Patch) + tiles.capacity() * sizeof(Tile) +
                        kept.size() * (sizeof(std::uint32_t) + 2 * sizeof(void*));
        for (const Tile& t : tiles)
            n += t.data.capacity();
        return n;
    }
    void keep(const mk::PixelRect& area);
    void putBack() const;
};

struct UndoHistory::Step {
    StepId id = 0;
    // In order of change. The number beside a Restore is the size its caller gave, used only by
    // bytesHeld.
    std::vector<std::variant<Patch, std::pair<Restore, std::size_t>>> entries;
    bool empty() const { return entries.empty(); }
    Patch& patchOf(mk::RenderTexture* target, bool alphaOnly) {
        // Only the newest entry may take more tiles: a later restore must see
        // the tiles kept before it as they were when it was added.
        if (!entries.empty()) {
            // Strokes that alternate between two targets therefore make several patches, and one
            // tile may be kept twice in a step. Going backwards at undo writes the older copy
            // last, so it wins.
            if (auto* p = std::get_if<Patch>(&entries.back()))
                if (p->target.get() == target && p->alphaOnly == alphaOnly) return *p;
        }
        Patch patch;
        patch.target = target;
        patch.alphaOnly = alphaOnly;
        entries.emplace_back(std::move(patch));
        return std::get<Patch>(entries.back());
    }
};

void UndoHistory::Patch::keep(const mk::PixelRect& area) {
    const int w = target->pixelsWide(), h = target->pixelsHigh();
    const mk::PixelRect a = area.clippedTo(w, h);
    if (a.empty()) return;
    const std::size_t ch = channels();
    // The right and top edges are exclusive, hence the - 1: an area from 10 to 64 touches tiles 0
    // and 1, not 2.
    const int tx0 = a.x0 / kTile, tx1 = (a.x1 - 1) / kTile;
    const int ty0 = a.y0 / kTile, ty1 = (a.y1 - 1) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty) {
        int tx = tx0;
        while (tx <= tx1) {
            // The first copy is the state before the step, so a tile already kept is never read
            // again.
            if (kept.count(keyOf(tx, ty))) {
                ++tx;
                continue;
            }
            // A run of tiles not kept yet, read in one go.
            int end = tx;
            while (end + 1 <= tx1 && !kept.count(keyOf(end + 1, ty)))
                ++end;
            const mk::PixelRect run = rectOf(tx, ty).unitedWith(rectOf(end, ty));
            const std::vector<std::uint8_t> rgba = target->readArea(run);
            // Tiles of this run stay unmarked, so a later keep can try them again; runs read
            // before it remain kept.
            if (rgba.empty()) return; // logged by the target
            const int runW = run.x1 - run.x0;
            for (int t = tx; t <= end; ++t) {
                const mk::PixelRect r = rectOf(t, ty);
                Tile tile{t, ty, {}, true};
                tile.data.reserve(static_cast<std::size_t>(r.area()) * ch);
                for (int y = r.y0; y < r.y1; ++y) {
                    // The read pixels are packed four bytes each in rows of the whole run's width,
                    // so a tile's row starts at its offset within the run.
                    const std::uint8_t* row =
                        rgba.data() + (static_cast<std::size_t>(y - run.y0) * runW +
                                       static_cast<std::size_t>(r.x0 - run.x0)) *
                                          4;
                    for (int x = 0; x < r.x1 - r.x0; ++x) {
                        const std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
                        if (ch == 1)
                            tile.data.push_back(px[3]);
                        else
                            tile.data.insert(tile.data.end(), px, px + 4);
                    }
                }
                // Each byte is compared with the same channel of the first pixel: with four
                // channels, byte 6 against byte 2.
                for (std::size_t i = ch; i < tile.data.size() && tile.uniform; ++i)
                    tile.uniform = tile.data[i] == tile.data[i % ch];
                if (tile.uniform) {
                    // A full tile of one colour shrinks from 4096 bytes to 4, or from 1024 to 1
                    // when only alpha is kept.
                    tile.data.resize(ch);
                    tile.data.shrink_to_fit();
                }
                kept.insert(keyOf(t, ty));
                tiles.push_back(std::move(tile));
            }
            tx = end + 1;
        }
    }
}

void UndoHistory::Patch::putBack() const {
    if (!target) return;
    std::vector<const Tile*> order;
    order.reserve(tiles.size());
    for (const Tile& t : tiles)
        order.push_back(&t);
    // Tiles lie in the order the brush reached them. The run search below looks only at the next
    // tile, so neighbours must be adjacent.
    std::sort(order.begin(), order.end(), [](const Tile* a, const Tile* b) {
        return a->ty != b->ty ? a->ty < b->ty : a->tx < b->tx;
    });
    // Runs of neighbouring tiles in a row, each read (alpha only) and
    // written back in one go: every read before the first write, so the GL
    // waits for the target once.
    struct Run {
        std::size_t first, last;
        mk::PixelRect rect;
        std::vector<std::uint8_t> rgba;
    };
    std::vector<Run> runs;
    // Columns 3, 4 and 6 of one row make two runs, 3 to 4 and 6 alone.
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && order[j + 1]->ty == order[i]->ty &&
               order[j + 1]->tx == order[j]->tx + 1)
            ++j;
        runs.push_back(
            {i,
             j,
             rectOf(order[i]->tx, order[i]->ty).unitedWith(rectOf(order[j]->tx, order[j]->ty)),
             {}});
        i = j + 1;
    }
    for (Run& run : runs) {
        // An alpha patch replaces one byte in four, so it needs the colours there now. A full
        // patch overwrites every byte of its run, so a blank buffer will do.
        run.rgba = alphaOnly
                       ? target->readArea(run.rect)
                       : std::vector<std::uint8_t>(static_cast<std::size_t>(run.rect.area()) * 4);
        // No write has happened yet, so a failed read leaves the whole target as it was.
        if (run.rgba.size() != static_cast<std::size_t>(run.rect.area()) * 4) return;
    }
    const std::size_t ch = channels();
    for (Run& run : runs) {
        const int runW = run.rect.x1 - run.rect.x0;
        for (std::size_t k = run.first; k <= run.last; ++k) {
            const Tile& tile = *order[k];
            const mk::PixelRect r = rectOf(tile.tx, tile.ty);
            // Counts the tile's pixels in the row order keep stored them; a uniform tile uses its
            // single pixel throughout.
            std::size_t n = 0;
            for (int y = r.y0; y < r.y1; ++y) {
                std::uint8_t* row =
                    run.rgba.data() + (static_cast<std::size_t>(y - run.rect.y0) * runW +
                                       static_cast<std::size_t>(r.x0 - run.rect.x0)) *
                                          4;
                for (int x = 0; x < r.x1 - r.x0; ++x, ++n) {
                    const std::uint8_t* from = tile.data.data() + (tile.uniform ? 0 : n * ch);
                    std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
                    if (ch == 1)
                        px[3] = from[0];
                    else
                        std::memcpy(px, from, 4);
                }
            }
        }
        target->writeArea(run.rect, run.rgba.data());
    }
}

// Defined here because unique_ptr needs the complete Step to destroy it, and the header only
// declares that type.
UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;
UndoHistory::UndoHistory(UndoHistory&&) noexcept = default;
UndoHistory& UndoHistory::operator=(UndoHistory&&) noexcept = default;

UndoHistory::StepId UndoHistory::open() {
    close();
    auto step = std::make_unique<Step>();
    // Ids only grow and clear does not restart them, so the id of a step already gone does not
    // find a newer one.
    step->id = m_nextId++;
    m_steps.push_back(std::move(step));
    m_open = true;
    return m_steps.back()->id;
}

void UndoHistory::close() {
    if (!m_open) return;
    m_open = false;
    // Dropped before trimming, so that an action that changed nothing does not push out the oldest
    // step.
    if (!m_steps.empty() && m_steps.back()->empty()) m_steps.pop_back();
    trim();
}

void UndoHistory::trim() {
    // The oldest steps go; an open one stays however deep.
    while (m_steps.size() > kDepth)
        m_steps.pop_front();
}

// Null once the step was trimmed, taken back, cleared or dropped as empty, so callers may hold an
// id for longer than its step lives.
UndoHistory::Step* UndoHistory::find(StepId id) {
    for (auto& s : m_steps)
        if (s->id == id) return s.get();
    return nullptr;
}

void UndoHistory::keep(Step& step, mk::RenderTexture* target, const mk::PixelRect& area,
                       bool alphaOnly) {
    // Tested before patchOf, which would add an entry even for an empty area and make the step
    // look worth undoing.
    if (!target || area.empty()) return;
    step.patchOf(target, alphaOnly).keep(area);
}

void UndoHistory::keepAlpha(mk::RenderTexture* target, const mk::PixelRect& area) {
    if (m_open) keep(*m_steps.back(), target, area, true);
}

void UndoHistory::keepPixels(mk::RenderTexture* target, const mk::PixelRect& area) {
    if (m_open) keep(*m_steps.back(), target, area, false);
}

// Works on closed steps too. The tiles join the end of that step's entries, so its undo puts them
// back first.
bool UndoHistory::keepPixelsOf(StepId id, mk::RenderTexture* target, const mk::PixelRect& area) {
    Step* step = find(id);
    if (!step) return false;
    keep(*step, target, area, false);
    return true;
}

void UndoHistory::onUndo(Restore restore, std::size_t bytes) {
    // An empty Restore is refused here, as calling one at undo would throw.
    if (m_open && restore)
        m_steps.back()->entries.emplace_back(std::make_pair(std::move(restore), bytes));
}

bool UndoHistory::onUndoOf(StepId id, Restore restore, std::size_t bytes) {
    Step* step = find(id);
    if (!step || !restore) return false;
    step->entries.emplace_back(std::make_pair(std::move(restore), bytes));
    return true;
}

// Restores stay, even in a step that loses patches. A step left with no entries remains in the
// list; canUndo and undo pass over it.
void UndoHistory::forget(const mk::RenderTexture* target) {
    for (auto& s : m_steps)
        std::erase_if(s->entries, [target](const auto& e) {
            const auto* p = std::get_if<Patch>(&e);
            return p && p->target.get() == target;
        });
}

bool UndoHistory::keeps(const mk::RenderTexture* target) const {
    for (const auto& s : m_steps)
        for (const auto& e : s->entries)
            if (const auto* p = std::get_if<Patch>(&e); p && p->target.get() == target) return true;
    return false;
}

mk::RenderTexture* UndoHistory::keptShownBy(const mk::Sprite* shown) const {
    if (!shown) return nullptr;
    for (const auto& s : m_steps)
        for (const auto& e : s->entries)
            if (const auto* p = std::get_if<Patch>(&e);
                p && p->target && p->target->getSprite() == shown)
                return p->target.get();
    return nullptr;
}

// Plays the history of `from` backwards on the real targets, folding each earlier state into
// `into` and keeping the result. Both targets get their present pixels back at the end, ready for
// the caller's own fold.
void UndoHistory::carry(mk::RenderTexture* from, mk::RenderTexture* into, const PartDraw& draw) {
    if (!from || !into || from == into || !keeps(from)) return;
    std::vector<Patch*> patches; // newest first, in the order they are put back
    mk::PixelRect all{};
    for (auto s = m_steps.rbegin(); s != m_steps.rend(); ++s)
        for (auto e = (*s)->entries.rbegin(); e != (*s)->entries.rend(); ++e)
            if (auto* p = std::get_if<Patch>(&*e); p && p->target.get() == from) {
                patches.push_back(p);
                for (const Patch::Tile& t : p->tiles)
                    all = all.unitedWith(p->rectOf(t.tx, t.ty));
            }
    // Tile positions are shared between the two targets, which only holds when their sizes match.
    if (from->pixelsWide() != into->pixelsWide() || from->pixelsHigh() != into->pixelsHigh()) {
        mk::log("UndoHistory: a picture folded into one of another size; the steps are forgotten");
        clear();
        return;
    }
    const std::vector<std::uint8_t> intoNow = into->readArea(all);
    const std::vector<std::uint8_t> fromNow = from->readArea(all);
    if (intoNow.empty() || fromNow.empty()) return;
    for (Patch* p : patches) {
        // Not reset between rounds: each patch is put back on top of the newer ones, which takes
        // `from` one change further into the past.
        p->putBack(); // `from` as it was before this step
        // Wipes the previous round's fold, which the next draw would otherwise land on.
        into->writeArea(all, intoNow.data());
        into->begin();
        draw(all);
        into->end();
        Patch carried;
        carried.target = into;
        // Drawing one picture into another can change any channel, even where the old patch held
        // alpha alone.
        carried.alphaOnly = false;
        for (const Patch::Tile& t : p->tiles)
            carried.keep(p->rectOf(t.tx, t.ty));
        *p = std::move(carried);
    }
    from->writeArea(all, fromNow.data());
    into->writeArea(all, intoNow.data());
}

void UndoHistory::record(Restore restore, std::size_t bytes) {
    const bool wasOpen = m_open;
    // open would close the action's step and split it in two, so the restore joins that step
    // instead.
    if (wasOpen) {
        // Belongs to the action under way.
        onUndo(std::move(restore), bytes);
        return;
    }
    open();
    onUndo(std::move(restore), bytes);
    close();
}

mk::PixelRect UndoHistory::pixelsOf(const mk::Rect& box) {
    // Written as a negated test so that a NaN size also gives the empty rectangle.
    if (!(box.size.width > 0) || !(box.size.height > 0)) return {};
    // Rounds outwards so that partly covered pixels count: x 10.2 with width 5.5 gives 10 to 16,
    // the end exclusive.
    return {static_cast<int>(std::floor(box.origin.x)), static_cast<int>(std::floor(box.origin.y)),
            static_cast<int>(std::ceil(box.origin.x + box.size.width)),
            static_cast<int>(std::ceil(box.origin.y + box.size.height))};
}

// The number of steps is not enough: one just opened, or emptied by forget, has nothing to take
// back.
bool UndoHistory::canUndo() const {
    for (const auto& s : m_steps)
        if (!s->empty()) return true;
    return false;
}

bool UndoHistory::undo() {
    m_open = false;
    while (!m_steps.empty() && m_steps.back()->empty())
        m_steps.pop_back();
    if (m_steps.empty()) return false;
    // Taken out of the list before its entries run, so a restore that calls back into the history
    // finds this step already gone.
    std::unique_ptr<Step> step = std::move(m_steps.back());
    m_steps.pop_back();
    for (auto it = step->entries.rbegin(); it != step->entries.rend(); ++it) {
        if (const auto* patch = std::get_if<Patch>(&*it))
            patch->putBack();
        else
            std::get<1>(*it).first();
    }
    return true;
}

void UndoHistory::clear() {
    m_steps.clear();
    // The keep calls use the last step whenever this flag is set, so it must not stay set with an
    // empty list.
    m_open = false;
}

std::size_t UndoHistory::bytesHeld() const {
    std::size_t n = 0;
    for (const auto& s : m_steps) {
        n += sizeof(Step);
        for (const auto& e : s->entries) {
            if (const auto* patch = std::get_if<Patch>(&e))
                n += patch->bytes();
            else
                n += sizeof(e) + std::get<1>(e).second;
        }
    }
    return n;
}
