/*
 * Signal handlers only set a flag. watch_stop_requests installs the handler for three signals, and
 * stop_requested reads the flag.
 */
#include "platform/stop_request.h"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void note_stop_request(int) { requested = 1; }

}  // namespace

void watch_stop_requests() {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal_number, note_stop_request);
}

bool stop_requested() { return requested != 0; }

}  // namespace platform
