#include "platform/x11/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform::x11 {

namespace {

bool lost = false;

int end_without_server(Display*) {
  // An exit handler that still reached for the server comes back here: end at once then.
  if (lost) {
    std::fflush(stdout);
    _exit(0);
  }
  lost = true;
  std::exit(0);
}

}  // namespace

void end_when_x_server_is_lost() { XSetIOErrorHandler(end_without_server); }

bool x_server_lost() { return lost; }

}  // namespace platform::x11
