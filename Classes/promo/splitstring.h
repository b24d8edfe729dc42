#pragma once

#include <string>
#include <vector>

// Splits the promotion feed's stored lists, which are joined with "$".
class splitstring {
public:
    // The parts between the "$" signs, in order: "a$b" gives "a" and "b", "a$"
    // gives "a" and "", a text without "$" gives itself (also when empty).
    std::vector<std::string> androidSpliteString(const std::string& text) const;
};
