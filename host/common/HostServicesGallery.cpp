#include "host/common/HostServicesGallery.h"

#include "engine/base/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

constexpr off_t kMaxPictureBytes = off_t(256) << 20;
constexpr int kMaxNumbered = 100000;

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// "screen_shot_1.png", n = 3 -> "screen_shot_1 (3).png"
std::string numberedName(const std::string& name, int n) {
    if (n == 1) return name;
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
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "name holds a folder";
        if (c == 0) return "name holds a NUL";
        if (c < 0x20 || c == 0x7f) return "name holds control characters";
    }
    return {};
}

namespace {

// For folders without hard links (some memory and removable file systems):
// the name is claimed by an empty file made with O_EXCL, so no existing
// picture is ever replaced, and the whole copy is renamed over the claim.
bool claimAndRename(const std::string& temp, const std::string& path) {
    mk::UniqueFd claim(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (claim.get() < 0) return false;
    claim.closeNow();
    if (::rename(temp.c_str(), path.c_str()) == 0) return true;
    const int why = errno;
    ::unlink(path.c_str());
    errno = why;
    return false;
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
    // The copy goes to a hidden temporary first and takes its name only once
    // whole, so a copy cut short (a kill, a full disk) never shows in the
    // gallery as a broken picture.
    std::string temp = joined(galleryFolder, "." + name + ".part-XXXXXX");
    mk::UniqueFd dst(::mkstemp(temp.data()));
    if (dst.get() < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    bool ok =
        ::fchmod(dst.get(), 0644) == 0 && copyAll(src.get(), dst.get()) && ::fsync(dst.get()) == 0;
    ok = dst.closeNow() && ok;
    if (!ok) {
        result.error = std::strerror(errno);
        ::unlink(temp.c_str());
        return result;
    }
    for (int n = 1; n <= kMaxNumbered; ++n) {
        std::string path = joined(galleryFolder, numberedName(name, n));
        // A hard link never replaces an existing picture, even one that
        // appears between two attempts; where there are none, the name is
        // claimed instead. The temporary goes either way once placed.
        const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
        if (linked || (errno != EEXIST && claimAndRename(temp, path))) {
            if (linked) ::unlink(temp.c_str());
            result.ok = true;
            result.savedPath = path;
            return result;
        }
        if (errno == EEXIST) continue;
        result.error = std::strerror(errno);
        ::unlink(temp.c_str());
        return result;
    }
    ::unlink(temp.c_str());
    result.error = "no free name left";
    return result;
}

} // namespace host
