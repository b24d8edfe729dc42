/*
 * Turns the downloaded feed into a list of titles that fit the fixed limits. Size checks come
 * first, then the XML is parsed, and each game is tested, cleaned and cut before it joins the
 * list. Bad games are skipped one at a time, while an unusable document gives an empty list. The
 * text helpers keep no state and can be called on their own.
 */
#include "promo/PromoFeed.h"

#include "engine/base/Log.h"

#include <pugixml.hpp>

namespace {

bool holdsDollar(const PromoGame& g) {
    for (const std::string* field : {&g.name, &g.url, &g.promotext, &g.image})
        if (field->find('$') != std::string::npos) return true;
    return false;
}

// The field, cut with a log line when it is over-long.
std::string cutField(const char* what, const std::string& text, std::size_t maxBytes,
                     std::size_t index) {
    if (text.size() <= maxBytes) return text;
    mk::log("promo feed: game %zu: %s of %zu bytes cut to %zu", index, what, text.size(), maxBytes);
    return cutUtf8(text, maxBytes);
}

} // namespace

std::string withoutControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t' || c == '\n' || c == '\r') {
            out.push_back(' '); // a line break in the feed is a space in a label
        } else if (c < 0x20 || c == 0x7F) {
            continue;
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
            ++i; // U+0080-U+009F, the second set of control characters
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::string cutUtf8(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte left out, and it exists because the text is longer than
    // maxBytes. For 61 C3 A9 cut to 2, text[2] is a continuation byte, so end moves to 1 and only
    // "a" remains.
    std::size_t end = maxBytes;
    // Back off continuation bytes so that the cut falls between characters.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::vector<PromoGame> parsePromoFeed(const char* data, std::size_t size) {
    using Limits = PromoFeedLimits;
    std::vector<PromoGame> games;
    if (!data || size == 0) {
        mk::log("promo feed: empty answer");
        return games;
    }
    if (size > Limits::kMaxDocumentBytes) {
        mk::log("promo feed: %zu bytes is over the limit of %zu, not read", size,
                Limits::kMaxDocumentBytes);
        return games;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    if (!parsed) {
        mk::log("promo feed: not an XML document (%s at byte %td)", parsed.description(),
                parsed.offset);
        return games;
    }
    std::size_t index = 0;
    // pugixml returns an empty node for a missing child, so a document without these elements just
    // ends the loop. The index advances on skipped games too, so log lines give the position in
    // the feed.
    for (pugi::xml_node g = doc.child("xml").first_child().child("game"); g;
         g = g.next_sibling("game"), ++index) {
        // Tested before the game is read, so the message appears only when a further game exists.
        // Skipped games do not use up the limit.
        if (games.size() == Limits::kMaxGames) {
            mk::log("promo feed: only the first %zu games are taken", Limits::kMaxGames);
            break;
        }
        PromoGame game{g.child_value("name"), g.child_value("url"), g.child_value("promotext"),
                       g.child_value("image")};
        if (holdsDollar(game)) {
            mk::log("promo feed: game %zu skipped: a field holds \"$\"", index);
            continue;
        }
        // An address is not shortened like a text, because a cut one would lead somewhere else.
        if (game.url.size() > Limits::kMaxAddressBytes ||
            game.image.size() > Limits::kMaxAddressBytes) {
            mk::log("promo feed: game %zu skipped: an address is over %zu bytes", index,
                    Limits::kMaxAddressBytes);
            continue;
        }
        // Labels show a control character as a box: the texts go without them.
        game.name =
            cutField("name", withoutControlCharacters(game.name), Limits::kMaxNameBytes, index);
        // Cleaned first and cut second, so removed bytes do not count: 505 bytes with 10 control
        // characters become 495 and stay whole.
        game.promotext = cutField("promotext", withoutControlCharacters(game.promotext),
                                  Limits::kMaxTextBytes, index);
        games.push_back(std::move(game));
    }
    return games;
}
