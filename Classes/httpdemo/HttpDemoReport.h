#pragma once

#include "engine/services/HttpFailure.h"

#include <string>

// What the HTTP demonstration scene writes under its buttons for one request.

// "200", or the failure as a player reads it: "refused", "timed out",
// "too large", "failed: <reason>".
std::string httpDemoOutcome(long status, mk::HttpFailure failure, const std::string& error);

// "POST · 200 · 12 ms".
std::string httpDemoHeadline(const char* method, const std::string& outcome, long milliseconds);

// The answer's first `lines` lines, each cut to `columns` characters (with
// "..." where cut), control bytes shown as '?', trailing blank lines dropped;
// "(no answer)" for an empty body.
std::string httpDemoFirstLines(const std::string& body, int lines, int columns);
