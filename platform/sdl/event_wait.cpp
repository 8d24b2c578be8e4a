/*
 * Watches the window's X connection directly so that waits and pumps need not go through SDL.
 * watch_display must run first: it records the Xlib display of the window, and until it does, or
 * where the window is not on X, wait_for_display reports false and display_may_have_events always
 * says yes. A wait ends when the connection's socket is readable, the deadline passes or a signal
 * arrives. The shared pump_due flag is raised by each wait and each note of traffic, and the next
 * display_may_have_events call consumes it.
 */
#include "platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <ctime>

namespace platform::sdl {

namespace {

constexpr Uint64 kNanosecondsPerSecond = 1'000'000'000;
constexpr Uint64 kMillisecondsPerSecond = 1000;

Display* watched = nullptr;
bool pump_due = true;

Uint64 counts_until(Uint64 deadline) {
  const Uint64 now = SDL_GetPerformanceCounter();
  // Clamps to zero once the deadline has passed, so the unsigned subtraction never wraps.
  return deadline > now ? deadline - now : 0;
}

timespec time_until(Uint64 deadline) {
  const Uint64 counts = counts_until(deadline);
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // Whole seconds, then the remainder in nanoseconds: with a frequency of 1000000 and 2500000
  // counts left, this gives 2 s and 500000000 ns.
  return {static_cast<time_t>(counts / frequency),
          static_cast<long>(counts % frequency * kNanosecondsPerSecond / frequency)};
}

}  // namespace

void watch_display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.display;
}

bool wait_for_display(Uint64 deadline) {
  if (!watched) return false;
  pollfd watch{ConnectionNumber(watched), POLLIN, 0};
  // Events that a reply brought along wait in Xlib's queue, not on the connection.
  const timespec timeout =
      XEventsQueued(watched, QueuedAlready) > 0 ? timespec{} : time_until(deadline);
  // A signal ends the wait early; the caller looks for termination requests next.
  ppoll(&watch, 1, &timeout, nullptr);
  // However the poll ended, the next display_may_have_events call answers yes, so a pump follows
  // every wait.
  pump_due = true;
  return true;
}

int milliseconds_until(Uint64 deadline) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 milliseconds =
      (counts_until(deadline) * kMillisecondsPerSecond + frequency - 1) / frequency;
  return static_cast<int>(std::min<Uint64>(milliseconds, INT_MAX));
}

bool display_may_have_events() {
  if (!watched) return true;
  // The flag is consumed here, so only one pump is forced per wait or noted exchange.
  if (pump_due) {
    pump_due = false;
    return true;
  }
  if (XEventsQueued(watched, QueuedAlready) > 0) return true;
  pollfd watch{ConnectionNumber(watched), POLLIN, 0};
  // A zero timeout only checks the socket and never blocks.
  return poll(&watch, 1, 0) > 0;
}

void note_display_traffic() { pump_due = true; }

}  // namespace platform::sdl
