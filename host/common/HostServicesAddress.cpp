/*
 * Vets a web address by its text alone and hands an accepted one to the desktop's opener as a
 * child process. open() first reaps finished children, then asks addressRefusal() for a reason to
 * refuse; only an empty reason leads on to the spawn. A started child's pid stays in m_children
 * until reap() finds it gone, at a later open() or in the destructor.
 */
#include "host/common/HostServicesAddress.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace host {

namespace {

constexpr std::size_t kMaxAddress = 2048;

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the cast.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool hostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

} // namespace

std::string addressRefusal(const std::string& url) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxAddress) return "address too long";
    // Runs before any parsing, so the code below sees only bytes 0x21 to 0x7e. The unsigned type
    // makes bytes from 0x80 up compare as large instead of negative.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return "address holds blanks, control or non-ASCII characters";
    std::size_t colon = url.find("://");
    if (colon == std::string::npos) return "not an absolute address";
    std::string scheme = lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return "only http and https addresses are opened";

    std::size_t start = colon + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return "address carries a user name";
    std::string host = authority;
    std::string port;
    // Brackets hold an IPv6 literal, whose own colons must not be taken for the port separator:
    // "[::1]:80" gives host "::1" and port "80".
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string::npos) return "bad host";
        host = authority.substr(1, close - 1);
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            }))
            return "bad host";
        std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return "bad host";
            port = rest.substr(1);
            if (port.empty()) return "bad port";
        }
    } else {
        // The first colon splits, so a second one lands in the port and fails the digit test
        // below.
        std::size_t p = authority.find(':');
        if (p != std::string::npos) {
            host = authority.substr(0, p);
            port = authority.substr(p + 1);
            if (port.empty()) return "bad port";
        }
        if (host.empty()) return "no host";
        if (!std::all_of(host.begin(), host.end(), hostChar)) return "bad host";
        if (host.front() == '.' || host.front() == '-') return "bad host";
    }
    if (!port.empty()) {
        // The length test comes first for a reason: five digits reach 99999 at most, so std::stoi
        // cannot overflow and throw.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return "bad port";
        int n = std::stoi(port);
        if (n < 1 || n > 65535) return "bad port";
    }
    return {};
}

AddressOpener::~AddressOpener() {
    reap();
}

bool AddressOpener::open(const std::string& url) {
    reap();
    if (std::string why = addressRefusal(url); !why.empty()) {
        mk::log("host: refused to open \"%s\": %s", url.c_str(), why.c_str());
        return false;
    }
    // An argument vector, never a shell; the address was checked above to be
    // an http(s) address, so it cannot pass for an option.
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser host opens tabs instead.
    (void)argv;
    int err = ENOSYS;
#else
    // posix_spawnp returns the error number itself, so err and not errno goes to strerror.
    int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
#endif
    if (err != 0) {
        mk::log("host: cannot start xdg-open: %s", std::strerror(err));
        return false;
    }
    m_children.push_back(pid);
    mk::log("host: opening %s", url.c_str());
    return true;
}

void AddressOpener::reap() {
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG a 0 means the child still runs and stays listed. Its pid (now reaped) or -1
        // (nothing to wait for) drops the entry, and the call never blocks.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace host
