#pragma once

#include <chrono>

namespace platform {

// Spaces presentations a frame period apart by the clock, for displays that cannot wait for
// a 60 Hz vertical blank. A late frame restarts the spacing instead of hurrying the next ones.
class FramePacer {
 public:
  // The refresh of the screens that it stands in for.
  static constexpr int kScreenRate = 60;

  explicit FramePacer(int frames_per_second = kScreenRate);
  // Returns once a frame period has passed since the previous return.
  void wait();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_{};
};

}  // namespace platform
