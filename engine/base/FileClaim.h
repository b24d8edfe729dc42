#pragma once

#include <optional>
#include <string>

namespace mk::files {

// A temporary beside `path` for mkstemp: "<path><mark><pid>-XXXXXX". The
// process id says which run made it, so a later run can tell a leftover of
// a run that was stopped from a file still being written.
std::string temporaryName(const std::string& path, const char* mark);

// What a file name made by temporaryName says: the path it was for (as a
// name in the same folder) and whether the run that made it is gone (no
// such process, or this one, which has made none when it looks at start).
struct Leftover {
    std::string target;
    bool ownerGone = false;
};
// Empty when `name` is not such a name. A name without a process id (an
// older run's) counts as gone.
std::optional<Leftover> readTemporaryName(const std::string& name, const char* mark);

enum class Placed { Done, NameTaken, Failed };
// Gives the whole file `from` the name `to` unless something has that name
// already: an existing file is never replaced, even one that appears at the
// same moment (a hard link; where the folder has none, the name is claimed
// by an exclusive create and the file renamed over its own claim). On Done
// `from` is gone; otherwise it stays, and errno says why.
Placed placeWithoutReplacing(const std::string& from, const std::string& to);

} // namespace mk::files
