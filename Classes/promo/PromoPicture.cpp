/*
 * Names, recognises and stores the promoted titles' pictures. Storing checks the byte count,
 * decodes the picture within the side limit, encodes it again as PNG under a temporary name and
 * renames that into place. A failure at any of these steps ends in the same clean-up, which leaves
 * nothing at the target path.
 */
#include "promo/PromoPicture.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kMaxNumber = 500;

void removeQuietly(const std::string& path) {
    // The overload with an error code does not throw, so a file that is already gone causes no
    // trouble.
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

} // namespace

std::string promoPictureName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "img%d.png", n);
    return name;
}

bool isPromoPicturePath(const std::string& path) {
    const std::string folder = mk::files::writablePath();
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    const std::string name = path.substr(folder.size());
    // Exactly what promoPictureName makes: "img", 1 to 3 digits without a
    // leading zero, ".png".
    if (name.size() < 8 || name.size() > 10 || name.compare(0, 3, "img") != 0 ||
        name.compare(name.size() - 4, 4, ".png") != 0)
        return false;
    // At most three digits get this far, so n cannot overflow.
    int n = 0;
    for (std::size_t i = 3; i < name.size() - 4; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        n = n * 10 + (name[i] - '0');
    }
    // Rebuilding the name catches leading zeros: "img007.png" reads as 7, which makes "img7.png"
    // and does not match.
    return n >= 1 && n <= kMaxNumber && name == promoPictureName(n);
}

bool storePromoPicture(const std::vector<char>& bytes, const std::string& path) {
    using Limits = PromoPictureLimits;
    bool stored = false;
    mk::Image image;
    if (bytes.size() > Limits::kMaxBytes) {
        mk::log("promo picture: %zu bytes is over the limit of %zu, nothing to show", bytes.size(),
                Limits::kMaxBytes);
    } else if (!image.initWithData(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size(), Limits::kMaxSide)) {
        mk::log("promo picture: not a picture of at most %d x %d, nothing to show",
                Limits::kMaxSide, Limits::kMaxSide);
    } else {
        // A name of its own for each write, so that two downloads of the same
        // number never write into one file.
        static unsigned writes = 0;
        // The file lies in the target's own folder, so the rename stays within one file system.
        // The process id keeps two running copies of the game apart.
        const std::string fresh =
            path + "." + std::to_string(::getpid()) + "-" + std::to_string(++writes) + ".part";
        std::error_code ec;
        if (mk::encodePNG(fresh, image.width(), image.height(), image.pixels().data(), true,
                          false)) {
            std::filesystem::rename(fresh, path, ec);
            if (ec)
                mk::log("promo picture: cannot put %s in place: %s", path.c_str(),
                        ec.message().c_str());
            stored = !ec;
        }
        if (!stored) removeQuietly(fresh);
    }
    if (!stored) removeQuietly(path);
    return stored;
}
