/*
 * Replaces Xlib's fatal error handler with one that only records, in file-wide state, that an
 * error came and which resource a BadWindow or BadDrawable named.
 */
#include "platform/x11/x_errors.h"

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

}  // namespace

void note_x_errors() { XSetErrorHandler(note_error); }

XErrorsNoted::XErrorsNoted() : previous_(XSetErrorHandler(note_error)) {}

XErrorsNoted::~XErrorsNoted() { XSetErrorHandler(previous_); }

void forget_x_errors() { error_noted = false; }

bool x_error_noted() { return error_noted; }

bool window_lost(Window window) { return lost_resource == window; }

}  // namespace platform::x11
