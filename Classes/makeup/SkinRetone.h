#pragma once

#include <cstdint>
#include <vector>

namespace mk {
class RenderTexture;
}

// A new skin tone under what is already rubbed on: the make-up screen's
// results and masks hold copies of her face as it was, so they are given the
// new skin where the old one shows. `before` and `after` are the window with
// the room and her face alone, in the old and the new tone (RGBA, top row
// first, window-sized). Where a target's pixel is the old skin, it becomes the
// new skin; where colour covers the skin, less of the change is given, none
// where the colour hides the skin. The target's alpha (what has been rubbed)
// stays as it is.
void retoneTarget(mk::RenderTexture* target, const std::vector<std::uint8_t>& before,
                  const std::vector<std::uint8_t>& after);

// The pixel rule of retoneTarget, on RGBA rows; `pixels` changes in place.
void retonePixels(std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& before,
                  const std::vector<std::uint8_t>& after);
