#pragma once

#include <X11/Xlib.h>

namespace platform::x11 {

// From now on an X error is noted instead of ending the process with status 1, as Xlib would.
void note_x_errors();

// Notes X errors for as long as it lives, then hands them to the handler in place before, as
// around a request whose failure the caller handles in a program that another library set up.
class XErrorsNoted {
 public:
  XErrorsNoted();
  ~XErrorsNoted();
  XErrorsNoted(const XErrorsNoted&) = delete;
  XErrorsNoted& operator=(const XErrorsNoted&) = delete;

 private:
  XErrorHandler previous_;
};

// Forgets the errors noted so far.
void forget_x_errors();

// An error arrived since the last forget_x_errors().
bool x_error_noted();

// A request on `window` failed because the window no longer exists.
bool window_lost(Window window);

}  // namespace platform::x11
