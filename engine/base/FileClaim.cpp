#include "engine/base/FileClaim.h"

#include "engine/base/UniqueFd.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace mk::files {

std::string temporaryName(const std::string& path, const char* mark) {
    return path + mark + std::to_string(static_cast<long>(::getpid())) + "-XXXXXX";
}

std::optional<Leftover> readTemporaryName(const std::string& name, const char* mark) {
    const std::size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0) return std::nullopt;
    // Only what mkstemp made of our template: "<pid>-" and six letters or
    // digits (an older run's: the six alone). Anything else is not ours.
    const std::string rest = name.substr(at + std::char_traits<char>::length(mark));
    const std::size_t dash = rest.find('-');
    const std::string random = dash == std::string::npos ? rest : rest.substr(dash + 1);
    auto alnum = [](unsigned char c) { return std::isalnum(c) != 0; };
    if (random.size() != 6 || !std::all_of(random.begin(), random.end(), alnum))
        return std::nullopt;
    long pid = 0;
    if (dash != std::string::npos) {
        if (dash == 0 || dash > 10 || rest.find_first_not_of("0123456789") != dash)
            return std::nullopt;
        pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    }
    Leftover leftover;
    leftover.target = name.substr(0, at);
    if (pid <= 0 || pid == static_cast<long>(::getpid())) {
        leftover.ownerGone = true;
    } else {
        // EPERM: it runs, as someone else.
        leftover.ownerGone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM;
    }
    return leftover;
}

namespace {

// Where the folder has no hard links: an empty file made with O_EXCL holds
// the name, and the whole file is renamed over that claim.
Placed claimAndRename(const std::string& from, const std::string& to) {
    UniqueFd claim(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (claim.get() < 0) return errno == EEXIST ? Placed::NameTaken : Placed::Failed;
    claim.closeNow();
    if (std::rename(from.c_str(), to.c_str()) == 0) return Placed::Done;
    const int why = errno;
    ::unlink(to.c_str());
    errno = why;
    return Placed::Failed;
}

} // namespace

Placed placeWithoutReplacing(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return Placed::Done;
    }
    if (errno == EEXIST) return Placed::NameTaken;
    return claimAndRename(from, to);
}

} // namespace mk::files
