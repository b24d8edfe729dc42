#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mk {

// Where pictures, sounds and fonts are found and where the game may write.
// Names are looked up exactly as given, spaces and capitals included.
namespace files {

void setAssetRoot(const std::string& folder);
const std::string& assetRoot();

// The data folder holds the settings store; the writable folder is
// <data folder>/files/ and is created on demand.
void setDataFolder(const std::string& folder);
const std::string& dataFolder();
// With a trailing slash.
std::string writablePath();

// Absolute paths are returned as they are; relative names resolve against the
// asset root.
std::string fullPathForFilename(const std::string& name);
bool exists(const std::string& path);
// A name that stays inside the folder it is looked up in: not empty, not
// absolute, no "..". Names from data files (fonts, particle textures) must pass.
bool isSafeRelativeName(const std::string& name);

// Whole-file read; empty optional (with a log line) when it cannot be read or
// is larger than maxBytes.
std::optional<std::vector<std::uint8_t>> readAll(const std::string& path,
                                                 std::size_t maxBytes = 64u << 20);

} // namespace files
} // namespace mk
