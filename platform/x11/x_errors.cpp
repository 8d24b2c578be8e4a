#include "platform/x11/x_errors.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace platform::x11 {

namespace {

bool error_noted = false;
XID lost_resource = None;

int note_error(Display*, XErrorEvent* error) {
  error_noted = true;
  if (error->error_code == BadWindow || error->error_code == BadDrawable)
    lost_resource = error->resourceid;
  return 0;
}

int end_at_once(Display*) {
  std::fflush(stdout);
  _exit(0);
}

}  // namespace

void note_x_errors() {
  XSetErrorHandler(note_error);
  XSetIOErrorHandler(end_at_once);
  // A write to a server that has gone then fails, and Xlib reports the loss, instead of the
  // signal ending the process.
  std::signal(SIGPIPE, SIG_IGN);
}

void forget_x_errors() { error_noted = false; }

bool x_error_noted() { return error_noted; }

bool window_lost(Window window) { return lost_resource == window; }

}  // namespace platform::x11
