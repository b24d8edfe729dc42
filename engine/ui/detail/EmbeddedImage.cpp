/*
 * Turns base64 text into a picture in up to three steps: decode the text to bytes, inflate them if
 * they start like gzip or zlib data, and let Image read the result. A failure in any step ends the
 * work with false.
 */
#include "engine/ui/detail/EmbeddedImage.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace mk::detail {
namespace {

// 16 MiB. Bounds the memory used, since a short compressed input can inflate to a great deal.
constexpr std::size_t kMaxInflated = 16u << 20;

// Each character adds 6 bits, and a byte is taken off the top once 8 are held. "TW" gives 19 and
// 22, so the buffer is 1238 with 12 bits; shifted right by 4 that is 77, and 4 bits wait for the
// next character. Bits left over at the end are dropped.
bool base64Decode(const std::string& text, std::vector<std::uint8_t>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        const int v = value(c);
        if (v < 0) return false;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return true;
}

bool inflateAll(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false; // gzip or zlib header
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    std::uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Input that stops short makes inflate answer Z_BUF_ERROR, which ends the loop instead of
        // repeating it forever.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        if (out.size() > kMaxInflated) {
            // Any code but Z_STREAM_END would do: it makes the result false, while inflateEnd
            // still frees the stream.
            rc = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

} // namespace

bool decodeEmbeddedImage(const std::string& base64, Image& out) {
    std::vector<std::uint8_t> raw;
    if (!base64Decode(base64, raw) || raw.empty()) return false;
    std::vector<std::uint8_t> inflated;
    // Other leading bytes mean an uncompressed picture, which goes to Image as it is.
    const bool compressed =
        raw.size() > 2 && ((raw[0] == 0x1f && raw[1] == 0x8b) || raw[0] == 0x78);
    if (compressed && !inflateAll(raw, inflated)) return false;
    const auto& bytes = compressed ? inflated : raw;
    return out.initWithData(bytes.data(), bytes.size());
}

} // namespace mk::detail
