// Holds the keyboard and the pointer, as another program's open menu does, until it is ended;
// prints "held" once it holds both.
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window root = DefaultRootWindow(display);
  if (XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) !=
          GrabSuccess ||
      XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                   CurrentTime) != GrabSuccess)
    return 1;
  XSync(display, False);
  std::puts("held");
  std::fflush(stdout);
  // The grabs go with the connection, however the program ends.
  for (;;) pause();
}
