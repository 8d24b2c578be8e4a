#include "platform/common/frame_pacer.h"

#include <thread>

namespace platform {

FramePacer::FramePacer(int frames_per_second)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) /
              frames_per_second) {}

void FramePacer::wait() {
  const Clock::time_point now = Clock::now();
  // Sleeping never spins; the cadence is kept from the planned time rather than from the
  // return, so a sleep that overshoots a little does not drift the frames.
  if (next_ > now) std::this_thread::sleep_until(next_);
  next_ = (next_ + period_ > now) ? next_ + period_ : now + period_;
}

}  // namespace platform
