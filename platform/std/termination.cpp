#include "platform/termination.h"

#include <csignal>
#include <initializer_list>

#include "platform/process.h"

namespace platform {

namespace {

volatile std::sig_atomic_t termination_requested = 0;

extern "C" void note_termination(int) { termination_requested = 1; }

// Where the system can say so, a call that the signal interrupts is not taken up again: a
// write that a pipe's reader holds up returns, and the process ends instead of waiting.
void catch_signal(int signal_number) {
#ifdef SA_RESTART  // POSIX
  struct sigaction action {};
  action.sa_handler = note_termination;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
#else
  std::signal(signal_number, note_termination);
#endif
}

}  // namespace

void catch_termination_signals() {
#ifdef SIGHUP  // not on Windows
  catch_signal(SIGHUP);
#endif
  for (int signal_number : {SIGTERM, SIGINT}) catch_signal(signal_number);
#ifdef SIGPIPE
  // A reader that went away must not stop the animation; the listing is simply lost.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

void end_if_termination_requested() {
  if (termination_requested) end_process();
}

}  // namespace platform
