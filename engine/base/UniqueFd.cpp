#include "engine/base/UniqueFd.h"

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace mk {

UniqueFd::~UniqueFd() {
    if (m_fd >= 0) ::close(m_fd);
}

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

int UniqueFd::release() {
    return std::exchange(m_fd, -1);
}

bool UniqueFd::closeNow() {
    const int fd = release();
    if (fd < 0) {
        errno = EBADF;
        return false;
    }
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    return ::close(fd) == 0;
}

} // namespace mk
