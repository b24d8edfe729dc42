#pragma once

// The player's wish for less motion (a browser's prefers-reduced-motion): idle
// decoration that moves by itself (pulsing, glints) stays still. Set by the
// host before the first screen; off unless a host says otherwise.
namespace mk::motion {

void setReduced(bool reduced);
bool reduced();

} // namespace mk::motion
