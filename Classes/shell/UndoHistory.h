#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DamageRects.h"
#include "engine/scene/RenderTexture.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The steps a makeover screen can take back, newest last, at most kDepth of
// them (the oldest goes first). A step keeps only what it changed: for a brush
// stroke the pixels of each target it painted, tile by tile as the brush
// first reaches them; for a choice a few words on how to put the old one back.
//
// A step is opened before the player's action changes anything and closed
// when the action is over (a finger lifted); one that kept nothing is dropped.
// Taking a step back puts what it kept back, newest first.
class UndoHistory {
public:
    static constexpr std::size_t kDepth = 24;
    // Square tiles of this many pixels are what a stroke keeps.
    static constexpr int kTile = 32;
    using Restore = std::function<void()>;
    using StepId = std::uint64_t;

    UndoHistory();
    ~UndoHistory();
    UndoHistory(UndoHistory&&) noexcept;
    UndoHistory& operator=(UndoHistory&&) noexcept;

    // Opens a step (closing one still open); its id names it for later keeps.
    StepId open();
    void close();
    bool isOpen() const { return m_open; }
    // The open step, or 0 when none is.
    StepId openStep() const { return m_open ? m_nextId - 1 : 0; }

    // Before a brush changes only the alpha of `target` inside `area`
    // (target pixels, origin bottom left) in the open step: keeps the alpha
    // there that the step has not kept yet. Nothing without an open step.
    void keepAlpha(mk::RenderTexture* target, const mk::PixelRect& area);
    // The same for a change of any channel.
    void keepPixels(mk::RenderTexture* target, const mk::PixelRect& area);
    // Runs when the open step is taken back, before what was kept earlier in
    // the step. `bytes` is what it holds, for the count.
    void onUndo(Restore restore, std::size_t bytes = 0);
    // The same for the step `id` when it is still held (false when not): a
    // change made later that belongs to what that step did.
    bool onUndoOf(StepId id, Restore restore, std::size_t bytes = 0);
    bool keepPixelsOf(StepId id, mk::RenderTexture* target, const mk::PixelRect& area);

    // `from` is about to be drawn into `into` (same size) and then let go
    // of: the steps that kept tiles of `from` keep, in its place, the tiles
    // of `into` as they would be with `from` as it was before each step.
    // `draw(area)`, run between into's begin and end, draws `from` there as
    // the fold will, but only within `area` (target pixels). Run it just
    // before the fold.
    using PartDraw = std::function<void(const mk::PixelRect& area)>;
    void carry(mk::RenderTexture* from, mk::RenderTexture* into, const PartDraw& draw);
    // The steps let go of what they kept of `target` (shown no more as it
    // is): those strokes cannot be taken back any more.
    void forget(const mk::RenderTexture* target);
    // Whether any step keeps tiles of `target`.
    bool keeps(const mk::RenderTexture* target) const;
    // The kept target whose display sprite is `shown`, or null.
    mk::RenderTexture* keptShownBy(const mk::Sprite* shown) const;

    // A whole step in one go: what `restore` puts back is all it keeps.
    void record(Restore restore, std::size_t bytes = 0);

    // The whole pixels under `box` (points = pixels, origin bottom left).
    static mk::PixelRect pixelsOf(const mk::Rect& box);

    bool canUndo() const;
    // Takes back the newest step (closing it when open); false when there
    // was none.
    bool undo();
    void clear();

    std::size_t depth() const { return m_steps.size(); }
    // Memory the kept pixels and records hold.
    std::size_t bytesHeld() const;

private:
    struct Patch;
    struct Step;
    Step* find(StepId id);
    void keep(Step& step, mk::RenderTexture* target, const mk::PixelRect& area, bool alphaOnly);
    void trim();

    std::deque<std::unique_ptr<Step>> m_steps;
    StepId m_nextId = 1;
    bool m_open = false;
};
