/*
 * Turns one HTTP request's result into short display text: a status or failure word, a headline
 * that takes that word ready-made, and a trimmed excerpt of the body, with no state kept between
 * calls.
 */
#include "httpdemo/HttpDemoReport.h"

#include <vector>

std::string httpDemoOutcome(long status, mk::HttpFailure failure, const std::string& error) {
    switch (failure) {
    case mk::HttpFailure::None:
        // Whatever status came back counts as an answer, so a 404 shows as "404" and not as a
        // failure.
        return std::to_string(status);
    case mk::HttpFailure::Refused:
        return "refused";
    case mk::HttpFailure::TimedOut:
        return "timed out";
    case mk::HttpFailure::TooLarge:
        return "too large";
    case mk::HttpFailure::Other:
        break;
    }
    return "failed: " + error;
}

std::string httpDemoHeadline(const char* method, const std::string& outcome, long milliseconds) {
    return std::string(method) + " \u00b7 " + outcome + " \u00b7 " + std::to_string(milliseconds) +
           " ms";
}

std::string httpDemoFirstLines(const std::string& body, int lines, int columns) {
    std::vector<std::string> kept;
    std::string line;
    // The extra step past the last byte closes a final line that has no newline.
    for (std::size_t i = 0; i <= body.size(); ++i) {
        const bool end = i == body.size() || body[i] == '\n';
        if (!end) {
            const unsigned char c = static_cast<unsigned char>(body[i]);
            // Enough of a long line to cut it; a megabyte on one line is not copied.
            if (c == '\r' || static_cast<int>(line.size()) > columns + 4) continue;
            line.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
            continue;
        }
        kept.push_back(line);
        line.clear();
        if (static_cast<int>(kept.size()) == lines) break;
    }
    // This runs after the line limit: with lines = 3, "a\n\n\nb" keeps "a" and two blanks, and
    // ends as "a".
    while (!kept.empty() && kept.back().find_first_not_of(' ') == std::string::npos)
        kept.pop_back();
    if (kept.empty()) return "(no answer)";
    std::string out;
    for (std::string& l : kept) {
        // Cut on a character's first byte, so a cut never splits UTF-8.
        if (static_cast<int>(l.size()) > columns) {
            std::size_t cut = static_cast<std::size_t>(columns);
            // With columns = 4, "café!" has its é in bytes 3 and 4; the cut moves from 4 to 3 and
            // gives "caf...".
            while (cut > 0 && (static_cast<unsigned char>(l[cut]) & 0xC0) == 0x80)
                --cut;
            l = l.substr(0, cut) + "...";
        }
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}
