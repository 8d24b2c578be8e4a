#include "platform/timer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "platform/sdl/display_state.h"

namespace platform {

namespace {

constexpr Uint64 kMillisecondsPerSecond = 1000;

}  // namespace

// The program's thread counts the ticks by SDL's clock and sleeps in its event wait until the
// next one is due: one wake-up a tick, where a timer thread would wake itself and then it.
struct PeriodicTimer::Schedule {
  Uint64 period = 0;  // in the clock's counts
  Uint64 next_tick = 0;
};

PeriodicTimer::PeriodicTimer(int ticks_per_second) {
  // A 60-per-second timer ticks every 16 ms: whole milliseconds, truncated.
  const Uint64 milliseconds =
      ticks_per_second > 0 ? kMillisecondsPerSecond / static_cast<Uint64>(ticks_per_second) : 0;
  const Uint64 period = SDL_GetPerformanceFrequency() * milliseconds / kMillisecondsPerSecond;
  if (period == 0) return;
  schedule_ = std::make_unique<Schedule>(Schedule{period, SDL_GetPerformanceCounter() + period});
}

PeriodicTimer::~PeriodicTimer() = default;

int PeriodicTimer::wait() {
  sdl::process_events();
  if (!schedule_) return 0;
  Schedule& schedule = *schedule_;
  for (;;) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= schedule.next_tick) {
      const Uint64 ticks = (now - schedule.next_tick) / schedule.period + 1;
      schedule.next_tick += ticks * schedule.period;
      return static_cast<int>(std::min<Uint64>(ticks, INT_MAX));
    }
    sdl::process_events_until(schedule.next_tick);
  }
}

}  // namespace platform
