#include "platform/x11/termination_bound.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <system_error>
#include <thread>

#include "platform/x11/mode_restore.h"

namespace platform::x11 {

namespace {

using namespace std::chrono_literals;

// From the signal to the end of the process where the server does not answer, and the part
// of it that a new connection waits for its answer; the process itself takes a few
// milliseconds more to go.
constexpr auto kEndingBound = 60ms;
constexpr auto kAnswerPatience = 40ms;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[std::size(kSignals)];
int wake_read = -1;
int wake_write = -1;

// Only async-signal-safe calls: the handler in place before, a store into a flag, and write.
extern "C" void on_termination_signal(int number) {
  const int saved_errno = errno;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (kSignals[i] != number) continue;
    if (previous[i].sa_handler == SIG_IGN) return;  // as under nohup
    if (previous[i].sa_handler != SIG_DFL) previous[i].sa_handler(number);
  }
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(wake_write, &byte, 1);
  errno = saved_errno;
}

// The listing on standard output is not lost to _exit, unless the program's thread holds the
// stream, as while it waits on a reader that does not read: then waiting for it would never end.
void flush_stdout_if_free() {
  if (ftrylockfile(stdout) != 0) return;
  fflush_unlocked(stdout);
  funlockfile(stdout);
}

void end_within_bound() {
  char byte = 0;
  while (read(wake_read, &byte, 1) < 0 && errno == EINTR) {
  }
  const auto deadline = std::chrono::steady_clock::now() + kEndingBound;
  give_modes_back(kAnswerPatience);
  // Meanwhile the program's thread ends the process by itself wherever it is free to.
  std::this_thread::sleep_until(deadline);
  flush_stdout_if_free();
  _exit(0);
}

// The signals go to the program's thread, whose waits they cut short; this thread waits on
// the pipe alone.
bool start_ending_thread() {
  sigset_t blocked, before;
  sigemptyset(&blocked);
  for (int number : kSignals) sigaddset(&blocked, number);
  pthread_sigmask(SIG_BLOCK, &blocked, &before);
  bool started = true;
  try {
    std::thread(end_within_bound).detach();
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return started;
}

}  // namespace

void bound_ending_on_termination_signals() {
  if (wake_write >= 0) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  // A burst of signals never blocks the handler; one byte is enough to wake the thread.
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  wake_read = ends[0];
  wake_write = ends[1];
  if (!start_ending_thread()) {
    close(ends[0]);
    close(ends[1]);
    wake_read = wake_write = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = on_termination_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &previous[i]);
}

}  // namespace platform::x11
