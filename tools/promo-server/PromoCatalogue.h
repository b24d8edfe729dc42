#pragma once

#include <string>
#include <vector>

namespace promo {

struct Title {
    std::string name;
    std::string url;
    std::string promotext;
    std::string picture; // file name under the pictures folder
};

// Reads "name<TAB>url<TAB>promotext<TAB>picture" lines ('#' starts a comment).
// Lines that break the feed's rules ("$" in a field, a picture name with a
// folder, a missing field) are skipped with a message in `problems`.
std::vector<Title> loadCatalogue(const std::string& path, std::vector<std::string>& problems);
std::vector<Title> parseCatalogue(const std::string& text, std::vector<std::string>& problems);

std::string xmlEscape(const std::string& text);

// The feed document: <xml><games><game><name/><url/><promotext/><image/></game>...
// with picture addresses `pictureBase` + picture name.
std::string feedXml(const std::vector<Title>& titles, const std::string& pictureBase);

// A small page listing the titles (the more-games page).
std::string indexHtml(const std::vector<Title>& titles, const std::string& pictureBase);

bool isPlainPictureName(const std::string& name);

} // namespace promo
