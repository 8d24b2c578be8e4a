#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#if defined(__unix__)
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace test_support {

// Runs `body` as an ordinary user, since file permissions do not bind root: directly when the
// process is not root, else in a child process that has handed the current folder to "nobody"
// and dropped to that user. The child's failed expectations fail the calling test.
inline void run_unprivileged(const std::function<void()>& body) {
#if defined(__unix__)
  if (::geteuid() != 0) return body();
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) GTEST_SKIP() << "this machine has no user \"nobody\" to drop to";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    const bool dropped = ::chown(".", nobody->pw_uid, nobody->pw_gid) == 0 &&
                         ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
                         ::setuid(nobody->pw_uid) == 0;
    if (!dropped) {
      std::fprintf(stderr, "could not drop to the user \"nobody\"\n");
      std::_Exit(2);
    }
    body();
    std::fflush(nullptr);
    std::_Exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the unprivileged part failed (status " << status << ")";
#else
  body();
#endif
}

}  // namespace test_support
