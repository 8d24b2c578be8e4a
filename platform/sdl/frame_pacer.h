#pragma once

#include <cstdint>

namespace platform::sdl {

// Spaces presentations a frame period apart by the clock, for displays that cannot wait for
// a 60 Hz vertical blank. A late frame restarts the spacing instead of hurrying the next ones.
class FramePacer {
 public:
  explicit FramePacer(int frames_per_second);
  // Returns once a frame period has passed since the previous return.
  void wait();

 private:
  std::uint64_t period_;  // in performance-counter ticks
  std::uint64_t next_ = 0;
};

}  // namespace platform::sdl
