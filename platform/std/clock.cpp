#include "platform/clock.h"

#include <chrono>

namespace platform {

std::int32_t millisecs() {
  // The steady clock counts from system start on the usual platforms. The count is cut to its
  // low 32 bits through an unsigned type, so the wrap-around is defined.
  const auto since_start = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(since_start.count()));
}

}  // namespace platform
