#pragma once

#include <memory>

namespace platform {

// A periodic timer whose ticks are counted on the program's thread. Needs an open display.
class PeriodicTimer {
 public:
  explicit PeriodicTimer(int ticks_per_second);
  ~PeriodicTimer();
  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  // False when the system refused the timer; wait() then returns at once.
  bool running() const { return schedule_ != nullptr; }

  // Returns once at least one tick is pending (at once when some are), processing input
  // meanwhile; gives the number of ticks since the previous wait. Lost ticks are not made up.
  int wait();

 private:
  struct Schedule;  // the backend's own
  std::unique_ptr<Schedule> schedule_;
};

}  // namespace platform
