/*
 * Lists the desktop's monitors through EnumDisplayMonitors, which calls note_monitor with the
 * Monitors being filled, and compares two such lists to tell whether the display settings changed.
 */
#include "platform/win32/monitors.h"

#include <algorithm>

namespace platform::win32 {

namespace {

BOOL CALLBACK note_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // A monitor whose information cannot be read is skipped, and TRUE keeps the enumeration going.
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  Monitors& monitors = *reinterpret_cast<Monitors*>(found);
  if (info.dwFlags & MONITORINFOF_PRIMARY)
    monitors.primary = info.rcMonitor;
  else
    monitors.others.push_back(info.rcMonitor);
  return TRUE;
}

bool same_rect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

bool Monitors::operator==(const Monitors& other) const {
  // The others are equal only in the same count and order, so the same monitors listed in another
  // order count as a change.
  return same_rect(primary, other.primary) &&
         std::equal(others.begin(), others.end(), other.others.begin(), other.others.end(),
                    same_rect);
}

Monitors find_monitors() {
  Monitors monitors;
  // Stands where the system lists no primary monitor.
  monitors.primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EnumDisplayMonitors(nullptr, nullptr, note_monitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace platform::win32
