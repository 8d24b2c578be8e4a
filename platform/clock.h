#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the system started, wrapping around in 32 bits (after about 24.8 days
// the value turns negative, then keeps counting up).
std::int32_t millisecs();

}  // namespace platform
