#pragma once

// The bridge's texts as the host receives them, built from the message names
// of shell/HostMessages.h, for tests that compare what the game sent.

#include "shell/HostMessages.h"

#include <string>

namespace mk::test {

// The opening of a message's text up to its name: {"calling_method_name":"NAME"
// (the caller adds the parameters, or the closing brace).
inline std::string hostText(const std::string& name) {
    return "{\"calling_method_name\":\"" + name + "\"";
}

} // namespace mk::test
