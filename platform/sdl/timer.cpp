#include <SDL.h>

#include <atomic>

#include "platform/sdl/display_state.h"
#include "platform/sdl/event_wait.h"
#include "platform/timer.h"

namespace platform {

namespace {

constexpr Uint32 kMillisecondsPerSecond = 1000;

// Ticks since the last wait. The timer thread only counts and, for the first pending tick,
// queues an event for the program's thread and wakes it; waiting reads and resets the count
// there.
std::atomic<int> pending_ticks{0};

Uint32 tick(Uint32 interval, void*) {
  if (pending_ticks.fetch_add(1) == 0) {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
    sdl::wake_event_wait();
  }
  return interval;
}

}  // namespace

PeriodicTimer::PeriodicTimer(int ticks_per_second) {
  // A 60-per-second timer ticks every 16 ms: whole milliseconds, truncated.
  const Uint32 period = ticks_per_second > 0 ? kMillisecondsPerSecond / ticks_per_second : 0;
  if (period > 0) id_ = SDL_AddTimer(period, tick, nullptr);
}

PeriodicTimer::~PeriodicTimer() {
  if (id_ != 0) SDL_RemoveTimer(id_);
}

int PeriodicTimer::wait() {
  sdl::process_events(false);
  while (running() && pending_ticks.load() == 0) sdl::process_events(true);
  return pending_ticks.exchange(0);
}

}  // namespace platform
