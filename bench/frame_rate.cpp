// frame_rate [SECONDS]: prints how many frames a second reach the X display's screen over the
// next SECONDS (default 3). A frame is a burst of drawing anywhere on the screen, as the X
// server reports it; a program that draws its frame in many small pieces still counts once
// per frame, as long as the pieces come closer together than the pause between frames.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Far below a frame period at any rate worth measuring, far above the gaps within a frame.
constexpr auto kFrameGap = std::chrono::milliseconds(2);
constexpr double kDefaultSeconds = 3.0;

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : kDefaultSeconds;
  if (argc > 2 || !(seconds > 0.0)) {
    std::fprintf(stderr, "usage: frame_rate [SECONDS]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "frame_rate: no X display\n");
    return 1;
  }
  int event_base = 0;
  int error_base = 0;
  if (!XDamageQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "frame_rate: the X server has no DAMAGE extension\n");
    return 1;
  }
  // The root window's damage takes in the drawing on every window over it. Reported once it
  // stops being empty, and emptied at once: one event per piece of drawing.
  const Damage damage =
      XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
  XSync(display, False);
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(seconds));
  Clock::time_point last_drawing;
  long frames = 0;
  for (auto now = start; now < end; now = Clock::now()) {
    if (!XPending(display)) {
      // Woken by the next drawing, or at the end where nothing draws any more.
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
      poll(&connection, 1, static_cast<int>(left.count()));
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != event_base + XDamageNotify) continue;
    XDamageSubtract(display, damage, None, None);
    XFlush(display);
    if (now - last_drawing > kFrameGap) ++frames;
    last_drawing = now;
  }
  std::printf("%.1f\n", frames / seconds);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
