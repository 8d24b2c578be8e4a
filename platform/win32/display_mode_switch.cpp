#include "platform/win32/display_mode_switch.h"

#include <windows.h>

#include <vector>

#include "platform/common/display_mode.h"

namespace platform::win32 {

namespace {

// What a switch changed: the device by name, which outlives any monitor handle, its mode
// before and the mode it was given.
struct Switch {
  bool made = false;
  WCHAR device[CCHDEVICENAME] = {};
  DEVMODEW before{};
  DEVMODEW set{};
};
Switch made_switch;

constexpr DWORD kModeFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;

DEVMODEW empty_mode() {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  return mode;
}

std::vector<DEVMODEW> offered_modes(const WCHAR* device) {
  std::vector<DEVMODEW> modes;
  DEVMODEW mode = empty_mode();
  for (DWORD index = 0; EnumDisplaySettingsW(device, index, &mode); ++index) {
    modes.push_back(mode);
    mode = empty_mode();
  }
  return modes;
}

// The primary monitor's display device, as the system names it ("\\.\DISPLAY1").
bool primary_device(WCHAR (&device)[CCHDEVICENAME]) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (primary == nullptr || !GetMonitorInfoW(primary, &info)) return false;
  lstrcpynW(device, info.szDevice, CCHDEVICENAME);
  return true;
}

bool same_mode(const DEVMODEW& a, const DEVMODEW& b) {
  return a.dmPelsWidth == b.dmPelsWidth && a.dmPelsHeight == b.dmPelsHeight &&
         a.dmBitsPerPel == b.dmBitsPerPel && a.dmDisplayFrequency == b.dmDisplayFrequency;
}

}  // namespace

bool switch_display_mode(int width, int height, int refresh_rate) {
  Switch attempt;
  if (!primary_device(attempt.device)) return false;
  attempt.before = empty_mode();
  if (!EnumDisplaySettingsExW(attempt.device, ENUM_CURRENT_SETTINGS, &attempt.before, 0))
    return false;
  std::vector<DEVMODEW> modes = offered_modes(attempt.device);
  std::vector<ModeOffer> offers;
  offers.reserve(modes.size());
  for (const DEVMODEW& mode : modes)
    offers.push_back({static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                      static_cast<int>(mode.dmBitsPerPel),
                      static_cast<int>(mode.dmDisplayFrequency)});
  const int chosen = choose_display_mode(offers, width, height, refresh_rate);
  if (chosen < 0) return false;
  attempt.set = modes[static_cast<std::size_t>(chosen)];
  if (same_mode(attempt.set, attempt.before)) return false;  // nothing to give back
  attempt.set.dmFields = kModeFields;
  // CDS_FULLSCREEN: a passing mode, never written to the desktop's settings.
  if (ChangeDisplaySettingsExW(attempt.device, &attempt.set, nullptr, CDS_FULLSCREEN, nullptr) !=
      DISP_CHANGE_SUCCESSFUL)
    return false;
  attempt.made = true;
  made_switch = attempt;
  return true;
}

void restore_display_mode() {
  if (!made_switch.made) return;
  made_switch.made = false;
  // Asked of the device by name: one that went, or shows another program's mode now, is not
  // the run's to change.
  DEVMODEW now = empty_mode();
  if (!EnumDisplaySettingsExW(made_switch.device, ENUM_CURRENT_SETTINGS, &now, 0) ||
      !same_mode(now, made_switch.set))
    return;
  DEVMODEW saved = made_switch.before;
  saved.dmFields = kModeFields;
  ChangeDisplaySettingsExW(made_switch.device, &saved, nullptr, 0, nullptr);
}

}  // namespace platform::win32
