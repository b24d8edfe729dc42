#pragma once

#include <string>

namespace promo {

// Paints the sample picture of a title (colours and shapes follow from its
// name) and writes it as an RGBA PNG of size x size pixels.
bool writeSamplePicture(const std::string& path, const std::string& seedName, int size = 256);

} // namespace promo
