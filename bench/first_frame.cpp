// first_frame PROGRAM [ARGUMENTS...]: starts PROGRAM on the X display and prints the
// milliseconds from its start to a window of it being mapped, and to the first lit pixel on
// the screen, then ends it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr double kGiveUpMs = 5000.0;
constexpr useconds_t kPollMicroseconds = 500;
// Rows looked at per poll: few enough that looking does not slow the X server much.
constexpr int kSampledRows = 16;
constexpr unsigned long kColourBits = 0xFFFFFF;

bool screen_lit(Display* display, int width, int height) {
  const Window root = DefaultRootWindow(display);
  for (int y = height / (2 * kSampledRows); y < height; y += height / kSampledRows) {
    XImage* row = XGetImage(display, root, 0, y, width, 1, AllPlanes, ZPixmap);
    if (!row) continue;
    bool lit = false;
    for (int x = 0; x < width && !lit; ++x) lit = (XGetPixel(row, x, 0) & kColourBits) != 0;
    XDestroyImage(row);
    if (lit) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_frame PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame: no X display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    // The program's listing of its settings is not wanted here.
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  const auto elapsed_ms = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  double mapped = -1.0;
  double drawn = -1.0;
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  while (drawn < 0.0 && elapsed_ms() < kGiveUpMs) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && mapped < 0.0) mapped = elapsed_ms();
    }
    if (mapped >= 0.0 && screen_lit(display, width, height)) drawn = elapsed_ms();
    usleep(kPollMicroseconds);
  }
  std::printf("mapped %.1f ms, drawn %.1f ms\n", mapped, drawn);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return drawn < 0.0 ? 1 : 0;
}
