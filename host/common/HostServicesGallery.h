#pragma once

#include <string>

namespace host {

// Why `name` is not a plain file name (no folder, no "." or "..", no NUL or
// control characters, at most 255 bytes); empty when it is one.
std::string fileNameRefusal(const std::string& name);

struct GalleryCopy {
    bool ok = false;
    std::string savedPath; // where the picture went
    std::string error;
};

// Copies the regular file `name` of the writable folder into the gallery
// folder (made when missing). An existing picture is never replaced: the copy
// takes the first free name of "name.png", "name (2).png", "name (3).png", ...
GalleryCopy copyToGallery(const std::string& writableFolder, const std::string& galleryFolder,
                          const std::string& name);

// At start: the gallery's own leftovers of a run that was stopped while
// copying (hidden ".<name>.part-<pid>-..." files whose process is gone). A
// whole copy takes its name, as a copy does (none if the very picture is
// there already); a torn one is removed; both are logged.
void sweepGallery(const std::string& galleryFolder);

} // namespace host
