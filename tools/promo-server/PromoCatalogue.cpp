/*
 * Turns tab-separated catalogue text into Title records and writes those records out as an XML
 * feed or an HTML list. loadCatalogue reads the whole file and hands the text to parseCatalogue,
 * which goes on after a bad line, so a mistake costs one title and not the catalogue. Titles hold
 * plain, unescaped text; feedXml and indexHtml escape it while writing, so text escaped earlier
 * would come out escaped twice. Nothing is kept between calls.
 */
#include "PromoCatalogue.h"

#include <fstream>
#include <sstream>

namespace promo {

namespace {

// Empty fields are kept, so the number of parts is the number of tabs plus one: "a\t\tb" gives
// "a", "" and "b".
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        // Without a further tab, npos itself is the length, which makes substr take the rest of
        // the line.
        parts.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

} // namespace

// With no slash and no leading dot, an accepted name cannot be ".." or lead into another folder
// when it is joined to a path.
bool isPlainPictureName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::vector<Title> parseCatalogue(const std::string& text, std::vector<std::string>& problems) {
    std::vector<Title> titles;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline removes just the '\n'. With CRLF line ends the '\r' would stay on the picture
        // name and the title would be refused.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        auto bad = [&](const std::string& why) {
            problems.push_back("catalogue line " + std::to_string(lineNo) + ": " + why);
        };
        std::vector<std::string> f = splitTabs(line);
        // An empty promotext is fine as long as its tab is there: "Name\turl\t\ta.png" still has
        // four fields.
        if (f.size() != 4) {
            bad("expected name, url, promotext and picture separated by tabs");
            continue;
        }
        if (line.find('$') != std::string::npos) {
            bad("\"$\" is not allowed in a field");
            continue;
        }
        if (f[0].empty() || f[1].empty()) {
            bad("a title needs a name and a url");
            continue;
        }
        if (!isPlainPictureName(f[3])) {
            bad("picture must be a plain file name");
            continue;
        }
        titles.push_back(Title{f[0], f[1], f[2], f[3]});
    }
    return titles;
}

std::vector<Title> loadCatalogue(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    // The empty list also stands for a file without a valid title; the message in `problems` tells
    // the two apart.
    if (!in) {
        problems.push_back("cannot read the catalogue " + path);
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return parseCatalogue(s.str(), problems);
}

// One pass over the input, so the '&' of an entity just written is not escaped again. Quotes are
// covered because indexHtml puts values inside attributes.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string feedXml(const std::vector<Title>& titles, const std::string& pictureBase) {
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml>\n  <games>\n";
    for (const Title& t : titles) {
        x += "    <game>\n";
        x += "      <name>" + xmlEscape(t.name) + "</name>\n";
        x += "      <url>" + xmlEscape(t.url) + "</url>\n";
        x += "      <promotext>" + xmlEscape(t.promotext) + "</promotext>\n";
        x += "      <image>" + xmlEscape(pictureBase + t.picture) + "</image>\n";
        x += "    </game>\n";
    }
    x += "  </games>\n</xml>\n";
    return x;
}

std::string indexHtml(const std::vector<Title>& titles, const std::string& pictureBase) {
    std::string h = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>More games</title>"
                    "</head><body>\n<h1>More games</h1>\n<ul>\n";
    for (const Title& t : titles) {
        h += "<li><img src=\"" + xmlEscape(pictureBase + t.picture) + "\" width=\"96\" alt=\"\"> ";
        h += "<a href=\"" + xmlEscape(t.url) + "\">" + xmlEscape(t.name) + "</a> ";
        h += xmlEscape(t.promotext) + "</li>\n";
    }
    h += "</ul>\n</body></html>\n";
    return h;
}

} // namespace promo
