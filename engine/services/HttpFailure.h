#pragma once

namespace mk {

// Why a transfer ended without an answer, for a caller that tells the player.
enum class HttpFailure {
    None,     // an answer came (any status)
    Refused,  // no server took the connection
    TimedOut, // the connection, the whole transfer or its pace ran out of time
    TooLarge, // the answer was larger than the client's cap
    Other,    // anything else; the error buffer says what
};

} // namespace mk
