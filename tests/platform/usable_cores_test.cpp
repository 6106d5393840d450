/*
 * Narrows the test's own CPU affinity to one core and checks that platform::usable_cores follows
 * it down and back up.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

#include "platform/usable_cores.h"

namespace {

TEST(UsableCores, CountsTheCoresTheProcessMayRunOn) {
    const int all = platform::usable_cores();
    EXPECT_GE(all, 1);
    // The standard lets this be 0 when the number is not known.
    if (std::thread::hardware_concurrency() > 0) {
        EXPECT_LE(unsigned(all), std::thread::hardware_concurrency());
    }

    // As taskset -c N would leave it.
    cpu_set_t kept, one;
    ASSERT_EQ(::sched_getaffinity(0, sizeof kept, &kept), 0);
    int first = 0;
    while (!CPU_ISSET(first, &kept)) ++first;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(platform::usable_cores(), 1);
    // Put back, or later tests would stay on one core.
    ASSERT_EQ(::sched_setaffinity(0, sizeof kept, &kept), 0);
    EXPECT_EQ(platform::usable_cores(), all);
}

} // namespace
