#include "platform/termination.h"

#include <csignal>
#include <initializer_list>

#include "platform/process.h"

namespace platform {

namespace {

volatile std::sig_atomic_t termination_requested = 0;

extern "C" void note_termination(int) { termination_requested = 1; }

}  // namespace

void catch_termination_signals() {
#ifdef SIGHUP  // not on Windows
  std::signal(SIGHUP, note_termination);
#endif
  for (int signal_number : {SIGTERM, SIGINT}) std::signal(signal_number, note_termination);
#ifdef SIGPIPE
  // A reader that went away must not stop the animation; the listing is simply lost.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

void end_if_termination_requested() {
  if (termination_requested) end_process();
}

}  // namespace platform
