#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace promo {

// Paints the sample picture of a title (colours and shapes follow from its
// name) and writes it as an RGBA PNG of size x size pixels.
bool writeSamplePicture(const std::string& path, const std::string& seedName, int size = 256);

// The PNG file bytes of width x height RGBA pixels (top row first); empty when
// the sizes do not match the pixels.
std::string encodeRgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba);

// A plain striped picture of any size, for serving pictures too large to show.
std::string stripedPicture(int width, int height);

} // namespace promo
