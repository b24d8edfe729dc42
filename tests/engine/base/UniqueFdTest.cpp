/*
 * Checks that a UniqueFd closes its descriptor once, and that moving, releasing or closing early
 * passes on or ends its ownership. The tests hand it the write end of a pipe and watch the read
 * end to learn whether the descriptor was really closed.
 */
#include "engine/base/UniqueFd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace mk {
namespace {

// A non-blocking pipe: the read end tells whether every write end is closed
// (end of file) or one is still open (nothing to read yet).
struct Pipe {
    Pipe() { ok = ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0; }
    // The write end is left to whoever took it; closing it here too could hit a reused number.
    ~Pipe() { ::close(fds[0]); }
    bool writerClosed() const {
        char c;
        ssize_t n;
        // Pending bytes are read away first, so that they don't hide the end of file. After them,
        // read gives 0 if the writers are closed and -1 if one is open.
        while ((n = ::read(fds[0], &c, 1)) > 0) {
        }
        return n == 0;
    }
    int fds[2] = {-1, -1};
    bool ok = false;
};

TEST(UniqueFd, ClosesOnceWhenTheLastOwnerGoes) {
    Pipe first, second;
    ASSERT_TRUE(first.ok && second.ok);
    {
        UniqueFd a(first.fds[1]);
        UniqueFd b(std::move(a));
        EXPECT_EQ(a.get(), -1);
        EXPECT_EQ(b.get(), first.fds[1]);
        EXPECT_FALSE(first.writerClosed()) << "a move must not close";

        UniqueFd c(second.fds[1]);
        c = std::move(b);
        EXPECT_TRUE(second.writerClosed()) << "assigning over an owner closes what it held";
        EXPECT_FALSE(first.writerClosed());
        // The write succeeds only if c holds an open descriptor, not just its number.
        EXPECT_EQ(::write(c.get(), "x", 1), 1);
    }
    EXPECT_TRUE(first.writerClosed());
}

TEST(UniqueFd, ReleaseHandsTheDescriptorOverOpen) {
    Pipe pipe;
    ASSERT_TRUE(pipe.ok);
    int raw = -1;
    {
        UniqueFd fd(pipe.fds[1]);
        raw = fd.release();
        EXPECT_EQ(fd.get(), -1);
    }
    EXPECT_EQ(raw, pipe.fds[1]);
    EXPECT_FALSE(pipe.writerClosed());
    EXPECT_EQ(::close(raw), 0);
    EXPECT_TRUE(pipe.writerClosed());
}

TEST(UniqueFd, CloseNowSaysWhetherTheCloseWorked) {
    Pipe pipe;
    ASSERT_TRUE(pipe.ok);
    UniqueFd fd(pipe.fds[1]);
    EXPECT_TRUE(fd.closeNow());
    EXPECT_EQ(fd.get(), -1);
    EXPECT_TRUE(pipe.writerClosed());

    // Cleared first, so that the EBADF below must come from the second closeNow.
    errno = 0;
    EXPECT_FALSE(fd.closeNow()) << "nothing left to close";
    EXPECT_EQ(errno, EBADF);
    EXPECT_FALSE(UniqueFd().closeNow());
}

} // namespace
} // namespace mk
