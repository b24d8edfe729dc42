#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The promoted title's picture in the writable folder, "img<N>.png".
struct PromoPictureLimits {
    static constexpr std::size_t kMaxBytes = 2u << 20;
    static constexpr int kMaxSide = 1024;
};

// "img%d.png" with N from 1 to 500.
std::string promoPictureName(int n);
// Whether `path` is the writable folder followed by a name promoPictureName
// makes, and nothing else.
bool isPromoPicturePath(const std::string& path);

// Decodes downloaded bytes (PNG or JPEG, by their first bytes) within the
// limits and writes them as a PNG at `path`: first under a fresh name beside
// it, then renamed into place, so that the file at `path` is always a whole
// picture. When the bytes cannot be decoded or written, whatever `path` held
// before is removed, so that no older picture shows under the new title.
// Returns whether the new picture is in place.
bool storePromoPicture(const std::vector<char>& bytes, const std::string& path);
