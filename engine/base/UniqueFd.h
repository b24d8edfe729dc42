#pragma once

namespace mk {

// Owns a POSIX file descriptor and closes it when it goes; -1 holds nothing.
// Move-only, so a descriptor is closed exactly once.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept;
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    // Hands the descriptor over without closing it.
    int release();
    // Closes now, for callers that must know: a failed close can mean that
    // written data never reached the disk. False (errno set) also when nothing
    // is held.
    bool closeNow();

private:
    int m_fd = -1;
};

} // namespace mk
