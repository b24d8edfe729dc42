#pragma once

#include <cstddef>
#include <cstdint>

namespace mk::detail {

// GL reads pixels bottom row first; pictures are top row first.
void flipRowsInPlace(std::uint8_t* pixels, std::size_t rowBytes, int rows);

} // namespace mk::detail
