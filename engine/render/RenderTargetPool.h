#pragma once

#include "engine/render/RenderTarget.h"

#include <cstddef>
#include <memory>

namespace mk {

// Render targets let go of in a frame, kept for a new target of the same size
// made in the same frame (a tool taken up lets its old target go and needs a
// new one at once): taking one costs a clear of what it held, not a new
// picture. Whatever is not taken again goes at the end of the frame
// (dropAll), so the pool never outlives what let its targets go.
namespace render_target_pool {

// Keeps `target` for reuse; destroys it at once instead when its picture is
// still shown by something else, it is begun, it could not be made, the pool
// is full or off.
void give(std::unique_ptr<RenderTarget> target);
// A kept target of width x height pixels, cleared to transparent black (only
// where it held anything); null when there is none.
std::unique_ptr<RenderTarget> take(int width, int height);
// Every kept target goes.
void dropAll();
std::size_t kept();

// Off makes every target new (the way to measure what the pool saves). On by
// default.
void setEnabled(bool on);
bool enabled();

} // namespace render_target_pool
} // namespace mk
