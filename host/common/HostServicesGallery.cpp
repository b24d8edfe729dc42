/*
 * Copies a picture from the writable folder into the gallery so that a finished name there stands
 * for a complete file. A copy is checked, written in full to a hidden temporary in the gallery
 * folder, flushed, and then given the first free numbered name. The start-up sweep takes up
 * temporaries whose owner is gone and runs the readable ones through the same duplicate search and
 * placing step. Both paths depend on the temporary's name, which carries the target name and the
 * part mark that the sweep reads back.
 */
#include "host/common/HostServicesGallery.h"

#include "engine/base/FileClaim.h"
#include "engine/base/Log.h"
#include "engine/base/UniqueFd.h"
#include "engine/render/Image.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {

namespace {

constexpr off_t kMaxPictureBytes = off_t(256) << 20;
// Bounds both the search for an equal picture and the search for a free name.
constexpr int kMaxNumbered = 100000;

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// "screen_shot_1.png", n = 3 -> "screen_shot_1 (3).png"
std::string numberedName(const std::string& name, int n) {
    if (n == 1) return name;
    // The number goes before the last dot: "a.tar.gz" with 2 gives "a.tar (2).gz". A name with no
    // dot, or with its only dot in front, gets it at the end, so ".png" becomes ".png (2)".
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) dot = name.size();
    return name.substr(0, dot) + " (" + std::to_string(n) + ")" + name.substr(dot);
}

bool copyAll(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // A write may take less than it was given: if 40000 of 65536 bytes go out, the next round
        // sends the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return false;
            done += w;
        }
    }
}

} // namespace

std::string fileNameRefusal(const std::string& name) {
    if (name.empty()) return "empty name";
    if (name.size() > 255) return "name too long";
    if (name == "." || name == "..") return "not a file name";
    // Unsigned matters here: where char is signed, bytes from 0x80 up would be negative and fall
    // under the control character test, refusing names in UTF-8.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "name holds a folder";
        if (c == 0) return "name holds a NUL";
        if (c < 0x20 || c == 0x7f) return "name holds control characters";
    }
    return {};
}

namespace {

constexpr const char* kPartMark = ".part-";

// Whether the two open files hold the same bytes (both read from the start).
bool sameBytes(int a, int b) {
    struct stat sa {
    }, sb{};
    if (::fstat(a, &sa) != 0 || ::fstat(b, &sb) != 0 || sa.st_size != sb.st_size) return false;
    char x[65536], y[65536];
    for (off_t at = 0; at < sa.st_size;) {
        // pread leaves the file offset alone, so copyAll can later read the same descriptor from
        // its start. A failed or shorter read of the second file counts as a difference, which at
        // worst leads to one more copy.
        const ssize_t n = ::pread(a, x, sizeof x, at);
        if (n <= 0 || ::pread(b, y, static_cast<std::size_t>(n), at) != n ||
            std::memcmp(x, y, static_cast<std::size_t>(n)) != 0)
            return false;
        at += n;
    }
    return true;
}

// The name of "name", "name (2)", ... that already holds these very bytes
// (a picture offered again after a stop before the game heard of the copy),
// or empty.
std::string alreadyThere(int picture, const std::string& galleryFolder, const std::string& name) {
    for (int n = 1; n <= kMaxNumbered; ++n) {
        const std::string path = joined(galleryFolder, numberedName(name, n));
        mk::UniqueFd existing(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (existing.get() < 0) {
            // The first missing name ends the search: with "a (2).png" absent, "a (3).png" is not
            // looked at. A name that cannot be opened for another reason, such as a link, is
            // passed over.
            if (errno == ENOENT) return {};
            continue;
        }
        if (sameBytes(picture, existing.get())) return path;
    }
    return {};
}

// The whole file `temp` takes the first free name of "name", "name (2)", ...
GalleryCopy placeInGallery(const std::string& temp, const std::string& galleryFolder,
                           const std::string& name) {
    GalleryCopy result;
    for (int n = 1; n <= kMaxNumbered; ++n) {
        std::string path = joined(galleryFolder, numberedName(name, n));
        const mk::files::Placed placed = mk::files::placeWithoutReplacing(temp, path);
        if (placed == mk::files::Placed::NameTaken) continue;
        if (placed == mk::files::Placed::Done) {
            result.ok = true;
            result.savedPath = path;
            return result;
        }
        // Read before unlink, which may change errno.
        result.error = std::strerror(errno);
        ::unlink(temp.c_str());
        return result;
    }
    ::unlink(temp.c_str());
    result.error = "no free name left";
    return result;
}

} // namespace

GalleryCopy copyToGallery(const std::string& writableFolder, const std::string& galleryFolder,
                          const std::string& name) {
    GalleryCopy result;
    if (std::string why = fileNameRefusal(name); !why.empty()) {
        result.error = why;
        return result;
    }
    // O_NOFOLLOW: a link in the writable folder must not copy some other file out.
    mk::UniqueFd src(
        ::open(joined(writableFolder, name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (src.get() < 0) {
        result.error = errno == ELOOP ? "a link, not a picture" : std::strerror(errno);
        return result;
    }
    struct stat st {};
    // Checked on the open descriptor, not on the path, so the answer concerns the very file that
    // will be copied.
    if (::fstat(src.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = "not a regular file";
        return result;
    }
    if (st.st_size > kMaxPictureBytes) {
        result.error = "file too large";
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(galleryFolder, ec);
    if (ec) {
        result.error = "cannot make the gallery folder: " + ec.message();
        return result;
    }
    if (std::string there = alreadyThere(src.get(), galleryFolder, name); !there.empty()) {
        result.ok = true;
        result.savedPath = there;
        return result;
    }
    // The copy goes to a hidden temporary first and takes its name only once
    // whole, so a copy cut short (a kill, a full disk) never shows in the
    // gallery as a broken picture.
    std::string temp = mk::files::temporaryName(joined(galleryFolder, "." + name), kPartMark);
    mk::UniqueFd dst(::mkstemp(temp.data()));
    if (dst.get() < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    // mkstemp makes the file accessible to its owner alone, so the mode is widened. The flush
    // comes before the final name is taken, so the name does not appear ahead of the data on disk.
    bool ok =
        ::fchmod(dst.get(), 0644) == 0 && copyAll(src.get(), dst.get()) && ::fsync(dst.get()) == 0;
    // closeNow stands first so that it runs even when ok is already false.
    ok = dst.closeNow() && ok;
    if (!ok) {
        result.error = std::strerror(errno);
        ::unlink(temp.c_str());
        return result;
    }
    return placeInGallery(temp, galleryFolder, name);
}

void sweepGallery(const std::string& galleryFolder) {
    std::error_code ec;
    std::vector<std::string> names;
    // When the folder is missing, the iterator starts at its end and nothing is swept. Names are
    // gathered first because the loop below renames and removes entries in the same folder.
    for (const auto& entry : std::filesystem::directory_iterator(galleryFolder, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    for (const std::string& leftover : names) {
        if (leftover.empty() || leftover[0] != '.') continue;
        const auto temp = mk::files::readTemporaryName(leftover, kPartMark);
        // The gallery may be the player's own pictures folder: only our copies.
        if (!temp || !temp->ownerGone || temp->target.size() < 6 ||
            temp->target.compare(temp->target.size() - 4, 4, ".png") != 0)
            continue;
        // Drops the dot that copyToGallery put in front: ".a.png", at 6 characters the shortest
        // target let through, gives "a.png".
        const std::string name = temp->target.substr(1);
        const std::string path = joined(galleryFolder, leftover);
        mk::Image picture;
        // Being readable as an image is what tells a whole copy from a torn one.
        if (fileNameRefusal(name).empty() && picture.initWithFile(path)) {
            mk::UniqueFd whole(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            std::string there =
                whole.get() >= 0 ? alreadyThere(whole.get(), galleryFolder, name) : std::string();
            if (!there.empty()) {
                ::unlink(path.c_str());
                mk::log("host: a whole copy left by a stopped run is already in the gallery as "
                        "%s; removed",
                        there.c_str());
                continue;
            }
            GalleryCopy placed = placeInGallery(path, galleryFolder, name);
            if (placed.ok) {
                mk::log("host: a whole copy left by a stopped run is kept in the gallery as %s",
                        placed.savedPath.c_str());
                continue;
            }
            mk::log("host: a whole copy left by a stopped run (%s) could not be kept: %s",
                    leftover.c_str(), placed.error.c_str());
            continue;
        }
        ::unlink(path.c_str());
        mk::log("host: a torn copy left by a stopped run (%s) is removed", leftover.c_str());
    }
}

} // namespace host
