// The bounded read under every data file reader: a source that never ends (a
// file still being written, here a pipe fed by another thread) is read one byte
// past the limit and no further.
#include "platform/descriptor_read.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

TEST(BoundedRead, AnEndlessSourceIsReadOneBytePastTheLimitAndNoFurther) {
    struct Case {
        int64_t limit;
        size_t written;
        platform::ReadOutcome outcome;
        size_t read;
    } cases[] = {
        {100000, 100000, platform::ReadOutcome::whole, 100000},
        {100000, 100001, platform::ReadOutcome::too_large, 100001},
        {100000, 3000000, platform::ReadOutcome::too_large, 100001},
        {0, 1, platform::ReadOutcome::too_large, 1},
        {0, 0, platform::ReadOutcome::whole, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " of " + std::to_string(c.written));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::thread writer([&] {
            std::string block(4096, 'z');
            for (size_t left = c.written; left > 0;) {
                ssize_t n = ::write(fds[1], block.data(), std::min(left, block.size()));
                if (n <= 0) break;
                left -= size_t(n);
            }
            ::close(fds[1]);
        });
        std::string content = "kept:";
        EXPECT_EQ(platform::read_to_end(fds[0], c.limit, content), c.outcome);
        EXPECT_EQ(content.size(), 5 + c.read);
        EXPECT_EQ(content.substr(0, 5), "kept:");
        // What the reader left in the pipe is everything past what it took.
        size_t rest = 0;
        char buf[65536];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) rest += size_t(n);
        writer.join();
        ::close(fds[0]);
        EXPECT_EQ(rest, c.written - c.read);
    }
}

} // namespace
