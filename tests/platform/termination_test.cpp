#include "platform/termination.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#if defined(__unix__)
#include <unistd.h>

#include <cerrno>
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
#endif

}  // namespace
