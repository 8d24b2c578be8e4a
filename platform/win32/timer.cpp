#include "platform/timer.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <atomic>

#include "platform/win32/display_state.h"

namespace platform {

namespace {

constexpr UINT kMillisecondsPerSecond = 1000;
constexpr UINT kResolutionMilliseconds = 1;
// Wakes the program's thread; carries nothing, the count is in pending_ticks.
constexpr UINT kTickMessage = WM_APP + 1;

// Ticks since the last wait. The system's timer thread only counts and, for the first pending
// tick, posts a message to the program's thread; waiting reads and resets the count there.
std::atomic<int> pending_ticks{0};
DWORD program_thread = 0;

void CALLBACK tick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {
  if (pending_ticks.fetch_add(1) == 0) PostThreadMessageW(program_thread, kTickMessage, 0, 0);
}

}  // namespace

struct PeriodicTimer::Schedule {
  UINT id = 0;  // the system's timer
};

PeriodicTimer::PeriodicTimer(int ticks_per_second) {
  // A 60-per-second timer ticks every 16 ms: whole milliseconds, truncated.
  const UINT period = ticks_per_second > 0 ? kMillisecondsPerSecond / ticks_per_second : 0;
  program_thread = GetCurrentThreadId();
  if (period == 0) return;
  const UINT id = timeSetEvent(period, kResolutionMilliseconds, tick, 0,
                               TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
  if (id != 0) schedule_ = std::make_unique<Schedule>(Schedule{id});
}

PeriodicTimer::~PeriodicTimer() {
  if (schedule_) timeKillEvent(schedule_->id);
}

int PeriodicTimer::wait() {
  win32::process_messages(false);
  while (running() && pending_ticks.load() == 0) win32::process_messages(true);
  return pending_ticks.exchange(0);
}

}  // namespace platform
