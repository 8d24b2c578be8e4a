/*
 * Releases held reports oldest first once they are hold_ms_ old, returning only the newest one
 * released.
 */
#include "platform/common/pointer_delay.h"

namespace platform {

std::optional<PointerDelay::Report> PointerDelay::release(std::int64_t now_ms) {
  std::optional<Report> latest;
  while (!held_.empty() && now_ms - held_.front().at_ms >= hold_ms_) {
    latest = held_.front();
    held_.pop_front();
  }
  return latest;
}

}  // namespace platform
