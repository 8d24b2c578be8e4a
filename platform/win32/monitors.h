#pragma once

#include <windows.h>

#include <vector>

namespace platform::win32 {

// The desktop's monitors in physical pixels, as the display settings stand now. Monitors
// left of or above the primary have negative coordinates.
struct Monitors {
  RECT primary{};
  std::vector<RECT> others;

  bool operator==(const Monitors& other) const;
};

Monitors find_monitors();

}  // namespace platform::win32
