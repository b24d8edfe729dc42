#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace host {

// Why `url` is not opened for the player; empty when it may be. Only absolute
// http and https addresses with a host name, printable ASCII only, at most 2048
// bytes.
std::string addressRefusal(const std::string& url);

// Starts the desktop's opener ("xdg-open URL", no shell) and reaps it later.
class AddressOpener {
public:
    AddressOpener() = default;
    ~AddressOpener();
    AddressOpener(const AddressOpener&) = delete;
    AddressOpener& operator=(const AddressOpener&) = delete;

    bool open(const std::string& url);

private:
    void reap();
    std::vector<pid_t> m_children;
};

} // namespace host
