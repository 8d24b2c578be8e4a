/*
 * Installs an Xlib I/O error handler that flushes standard output and exits with status 0.
 */
#include "platform/sdl/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace platform::sdl {

namespace {

int end_at_once(Display*) {
  std::fflush(stdout);
  _exit(0);
}

}  // namespace

void end_when_x_server_is_lost() { XSetIOErrorHandler(end_at_once); }

}  // namespace platform::sdl
