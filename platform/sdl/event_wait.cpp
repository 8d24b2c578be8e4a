#include "platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform::sdl {

namespace {

Display* watched = nullptr;
int wake_read = -1;
int wake_write = -1;
bool pump_due = true;
std::atomic<bool> rung{false};

void drain_wake_pipe() {
  char bytes[16];
  while (read(wake_read, bytes, sizeof bytes) > 0) {
  }
  rung.store(false);
}

}  // namespace

void watch_display(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  int ends[2];
  if (pipe(ends) != 0) return;
  for (const int end : ends) fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
  wake_read = ends[0];
  wake_write = ends[1];
  watched = info.info.x11.display;
}

void wake_event_wait() {
  if (wake_write < 0 || rung.exchange(true)) return;
  const char byte = 1;
  // A full pipe has rung already.
  [[maybe_unused]] const ssize_t written = write(wake_write, &byte, 1);
}

bool wait_for_display_or_wake() {
  if (!watched) return false;
  pollfd watches[] = {{ConnectionNumber(watched), POLLIN, 0}, {wake_read, POLLIN, 0}};
  // A signal ends the wait early; the caller looks for termination requests next.
  if (poll(watches, 2, -1) > 0 && (watches[1].revents & POLLIN)) drain_wake_pipe();
  pump_due = true;
  return true;
}

bool display_may_have_events() {
  if (!watched) return true;
  if (pump_due) {
    pump_due = false;
    return true;
  }
  if (XEventsQueued(watched, QueuedAlready) > 0) return true;
  pollfd watch{ConnectionNumber(watched), POLLIN, 0};
  return poll(&watch, 1, 0) > 0;
}

void note_display_traffic() { pump_due = true; }

}  // namespace platform::sdl
