#pragma once

#include <string>
#include <string_view>

namespace mk {

// Percent-encodes one query value: the unreserved characters (A-Z, a-z, 0-9,
// '-', '.', '_', '~') stay as they are, every other byte becomes "%XX" with
// upper-case hex digits. So "&", "=", "#", "%", "+", blanks and UTF-8 bytes can
// never change what the query says.
std::string percentEncode(std::string_view text);

} // namespace mk
