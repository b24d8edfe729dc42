#pragma once

#include <string>

namespace mk {
class Image;
}

namespace mk::detail {

// A picture carried inside a description as base64 text, gzip- or
// zlib-compressed or not. False when it does not decode to a picture.
bool decodeEmbeddedImage(const std::string& base64, Image& out);

} // namespace mk::detail
