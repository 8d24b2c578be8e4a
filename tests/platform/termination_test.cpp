#include "platform/termination.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#if defined(__unix__)
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/console.h"
#endif

namespace {

void say_handlers_ran() { std::fputs("exit handlers ran", stderr); }

// The exit handlers are what close the display and give the desktop its mode back.
TEST(TerminationDeathTest, ASignalEndsTheProcessThroughTheExitHandlersWithStatusZero) {
#ifdef SIGHUP
  const std::initializer_list<int> signals = {SIGTERM, SIGINT, SIGHUP};
#else
  const std::initializer_list<int> signals = {SIGTERM, SIGINT};  // Windows has no SIGHUP
#endif
  for (const int signal_number : signals) {
    EXPECT_EXIT(
        {
          platform::catch_termination_signals();
          std::atexit(say_handlers_ran);
          std::raise(signal_number);
          std::fputs("still running, ", stderr);
          platform::end_if_termination_requested();
          std::abort();
        },
        testing::ExitedWithCode(0), "still running, exit handlers ran")
        << signal_number;
  }
}

#if defined(__unix__)
TEST(TerminationDeathTest, WritingToAPipeWithoutReaderFailsInsteadOfEnding) {
  EXPECT_EXIT(
      {
        platform::catch_termination_signals();
        int ends[2];
        if (::pipe(ends) != 0) std::abort();
        ::close(ends[0]);
        const bool failed = ::write(ends[1], "x", 1) == -1 && errno == EPIPE;
        std::exit(failed ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A listing into a full pipe whose reader reads nothing: the write waits, and a termination
// signal still ends the process through the exit handlers. The signal comes again and again, so
// that one that came before the write began does not leave it waiting for ever.
TEST(TerminationDeathTest, ASignalEndsAListingThatAReaderHoldsUp) {
  EXPECT_EXIT(
      {
        platform::catch_termination_signals();
        std::atexit(say_handlers_ran);
        int ends[2];
        if (::pipe(ends) != 0) std::abort();
        // Filled first, so that the listing's first write waits before it writes a byte.
        ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
        while (::write(ends[1], "x", 1) == 1) {
        }
        ::fcntl(ends[1], F_SETFL, 0);
        if (::dup2(ends[1], STDOUT_FILENO) < 0) std::abort();
        const pthread_t writer = ::pthread_self();
        std::thread([writer] {
          for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::pthread_kill(writer, SIGTERM);
          }
        }).detach();
        // Far more than a pipe holds.
        platform::write_to_standard_output(std::string(16 << 20, 'x'));
        std::fputs("listing written, ", stderr);
        std::abort();
      },
      testing::ExitedWithCode(0), "^exit handlers ran$");
}
#endif

}  // namespace
