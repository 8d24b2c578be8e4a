// What another program on the desk may do to the run's windows, its input or the X server, one
// deed a call; the windows named by id in decimal or 0x hex. Prints "done" once the deed has
// taken, and, where the deed lasts, keeps it up until it is ended.
//   lower WINDOW | circulate | restack OTHER WINDOW | shape WINDOW
//   reparent WINDOW | reparent-unmap WINDOW: into a blue window of its own, unmapped after it
//   grab-server SECONDS: holds the server grabbed that long
//   fill-slots LEFT: takes every client slot but LEFT; then a line "escape" on standard input
//     types Escape (through a connection it holds)
//   raise-fight SECONDS NAME: a full-screen override-redirect window raised every 10 ms; prints
//     the share of samples of the stacking order in which the window titled NAME lies on top
//   master-key MASTER KEYSYM [FOCUS]: types KEYSYM on the master keyboard paired with the pointer
//     named MASTER, after setting that keyboard's focus to window FOCUS where given
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned long kBlue = 0x0000c0;

Window window_arg(const char* text) { return std::strtoul(text, nullptr, 0); }

void done(Display* display) {
  XSync(display, False);
  std::puts("done");
  std::fflush(stdout);
}

[[noreturn]] void hold_until_ended() {
  for (;;) pause();
}

Window blue_window(Display* display, bool override_redirect, int width, int height) {
  XSetWindowAttributes attributes{};
  attributes.background_pixel = kBlue;
  attributes.override_redirect = override_redirect;
  const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0,
                                      CopyFromParent, InputOutput, CopyFromParent,
                                      CWBackPixel | CWOverrideRedirect, &attributes);
  XStoreName(display, window, "other client");
  XMapRaised(display, window);
  return window;
}

// The child of the root that holds `window`, as a window manager's frame holds its client.
Window toplevel_of(Display* display, Window window) {
  for (;;) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == root || parent == None) return window;
    window = parent;
  }
}

std::string name_of(Display* display, Window window) {
  char* name = nullptr;
  std::string text;
  if (XFetchName(display, window, &name) && name) text = name;
  if (name) XFree(name);
  return text;
}

// Whether the topmost mapped child of the root is titled `name`.
bool on_top(Display* display, const std::string& name) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return false;
  bool top = false;
  for (unsigned int i = count; i-- > 0;) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable)
      continue;
    top = name_of(display, children[i]) == name;
    break;
  }
  if (children) XFree(children);
  return top;
}

int raise_fight(Display* display, double seconds, const std::string& name) {
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  const Window window = blue_window(display, true, width, height);
  XSync(display, False);
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  auto next_raise = Clock::now();
  long samples = 0, top = 0;
  while (Clock::now() < end) {
    if (Clock::now() >= next_raise) {
      XRaiseWindow(display, window);
      XFlush(display);
      next_raise += std::chrono::milliseconds(10);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++samples;
    if (on_top(display, name)) ++top;
  }
  std::printf("%ld\n", samples ? top * 100 / samples : 0);
  return 0;
}

int fill_slots(long left) {
  std::vector<Display*> held;
  for (;;) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) break;
    held.push_back(display);
  }
  if (held.empty()) return 1;
  for (long i = 0; i < left && !held.empty(); ++i) {
    XCloseDisplay(held.back());
    held.pop_back();
  }
  if (held.empty()) return 1;
  done(held.front());
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line != "escape") continue;
    const KeyCode escape = XKeysymToKeycode(held.front(), XK_Escape);
    XTestFakeKeyEvent(held.front(), escape, True, CurrentTime);
    XTestFakeKeyEvent(held.front(), escape, False, CurrentTime);
    done(held.front());
  }
  return 0;
}

int master_key(Display* display, const char* master, const char* keysym, const char* focus) {
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display, XIAllMasterDevices, &count);
  int pointer = 0, keyboard = 0;
  for (int i = 0; i < count; ++i)
    if (devices[i].use == XIMasterPointer && std::strcmp(devices[i].name, master) == 0) {
      pointer = devices[i].deviceid;
      keyboard = devices[i].attachment;
    }
  XIFreeDeviceInfo(devices);
  if (!pointer) return 1;
  if (focus) XISetFocus(display, keyboard, window_arg(focus), CurrentTime);
  // XTest types on the keyboard paired with the client's own pointer.
  XISetClientPointer(display, None, pointer);
  const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(keysym));
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  done(display);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string deed = argv[1];
  if (deed == "fill-slots" && argc == 3) return fill_slots(std::atol(argv[2]));
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window root = DefaultRootWindow(display);
  if (deed == "lower" && argc == 3) {
    XLowerWindow(display, window_arg(argv[2]));
  } else if (deed == "circulate") {
    XCirculateSubwindowsDown(display, root);
  } else if (deed == "restack" && argc == 4) {
    Window order[] = {toplevel_of(display, window_arg(argv[2])), window_arg(argv[3])};
    XRestackWindows(display, order, 2);
  } else if (deed == "shape" && argc == 3) {
    XRectangle corner{0, 0, 10, 10};
    XShapeCombineRectangles(display, window_arg(argv[2]), ShapeBounding, 0, 0, &corner, 1,
                            ShapeSet, Unsorted);
  } else if ((deed == "reparent" || deed == "reparent-unmap") && argc == 3) {
    const Window parent = blue_window(display, false, 400, 300);
    XReparentWindow(display, window_arg(argv[2]), parent, 0, 0);
    if (deed == "reparent-unmap") XUnmapWindow(display, parent);
    done(display);
    hold_until_ended();
  } else if (deed == "grab-server" && argc == 3) {
    XGrabServer(display);
    done(display);
    sleep(static_cast<unsigned int>(std::atoi(argv[2])));
    XUngrabServer(display);
  } else if (deed == "raise-fight" && argc == 4) {
    return raise_fight(display, std::atof(argv[2]), argv[3]);
  } else if (deed == "master-key" && (argc == 4 || argc == 5)) {
    return master_key(display, argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
  } else {
    return 2;
  }
  done(display);
  return 0;
}
