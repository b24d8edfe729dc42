#pragma once

#include "engine/base/Values.h"

#include <optional>
#include <string>

// The JSON text of messages between the game and the host application.
namespace BridgeJson {

// {"calling_method_name": name, "calling_method_params": {...}} as compact JSON
// with non-ASCII characters escaped; "calling_method_params" is left out when
// params is null. An empty name gives an empty text (nothing is sent).
std::string buildMessage(const std::string& name, const mk::StringDict* params);

struct HostMessage {
    std::string name;
    // Dictionary for an object, Array for an array, String for anything else;
    // null when the text had no "calling_method_params".
    mk::RefPtr<mk::Ref> params;
};

// Parses a host-to-game text. Text that does not parse is reported on the error
// stream as "error: on line %d: %s" and gives nothing.
std::optional<HostMessage> parseMessage(const std::string& text);

} // namespace BridgeJson
