/*
 * Forks a child process for each test, runs a shutdown there under a 200 ms deadline and checks
 * the exit status in the parent, so a deadline that ends the process leaves the test runner alive.
 */
#include "main/ExitDeadline.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Runs `shutdown` under a 200 ms deadline in a child process; its exit status.
template <typename F> int statusOfShutdown(F shutdown) {
    const pid_t child = ::fork();
    if (child == 0) {
        {
            const ExitDeadline deadline(200ms);
            shutdown();
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, distinct from both expected statuses.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExitDeadline, AShutdownThatHangsEndsTheProcessWithAFailure) {
    EXPECT_EQ(statusOfShutdown([] { std::this_thread::sleep_for(30s); }), 1);
}

TEST(ExitDeadline, AShutdownInTimeEndsAsItWould) {
    EXPECT_EQ(statusOfShutdown([] { std::this_thread::sleep_for(10ms); }), 0);
}

} // namespace
