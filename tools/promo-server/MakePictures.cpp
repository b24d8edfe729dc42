// promo-pictures CATALOGUE OUTDIR: paints the picture of every title of the
// catalogue into OUTDIR (part of the build; nothing is downloaded).
#include "PromoCatalogue.h"
#include "PromoPictures.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: promo-pictures CATALOGUE OUTDIR\n");
        return 2;
    }
    std::vector<std::string> problems;
    auto titles = promo::loadCatalogue(argv[1], problems);
    for (const auto& p : problems)
        std::fprintf(stderr, "promo-pictures: %s\n", p.c_str());
    if (titles.empty()) return 1;
    std::filesystem::create_directories(argv[2]);
    for (const auto& t : titles) {
        std::string path = std::string(argv[2]) + "/" + t.picture;
        if (!promo::writeSamplePicture(path, t.name)) {
            std::fprintf(stderr, "promo-pictures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
