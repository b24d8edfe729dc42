#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One promoted title of the feed.
struct PromoGame {
    std::string name;
    std::string url;
    std::string promotext;
    std::string image;
};

// What the game takes from a feed; anything beyond is cut or skipped with a
// log line.
struct PromoFeedLimits {
    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr std::size_t kMaxGames = 50;
    static constexpr std::size_t kMaxNameBytes = 100;     // longer names are cut
    static constexpr std::size_t kMaxTextBytes = 500;     // longer promotexts are cut
    static constexpr std::size_t kMaxAddressBytes = 2048; // a longer url or image: game skipped
};

// Reads the feed document
//   <xml><list><game><name/><url/><promotext/><image/></game>...</list></xml>
// (the list element may have any name; other children are ignored; a missing
// field is empty). A game with "$" in any field is skipped: the stored lists
// are joined with it. Returns the games in document order, none when the
// buffer is not such a document. Safe on any bytes.
std::vector<PromoGame> parsePromoFeed(const char* data, std::size_t size);

// `text` with tabs and line breaks as spaces and every other control
// character (C0, DEL, C1) left out.
std::string withoutControlCharacters(const std::string& text);

// Cuts `text` to at most `maxBytes` without splitting a UTF-8 sequence.
std::string cutUtf8(const std::string& text, std::size_t maxBytes);
