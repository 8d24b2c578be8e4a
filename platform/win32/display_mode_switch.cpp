#include "platform/win32/display_mode_switch.h"

#include <windows.h>

#include <vector>

#include "platform/common/display_mode.h"

namespace platform::win32 {

namespace {

bool switched = false;

std::vector<DEVMODEW> offered_modes() {
  std::vector<DEVMODEW> modes;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  for (DWORD index = 0; EnumDisplaySettingsW(nullptr, index, &mode); ++index) {
    modes.push_back(mode);
    mode = DEVMODEW{};
    mode.dmSize = sizeof mode;
  }
  return modes;
}

}  // namespace

bool switch_display_mode(int width, int height, int refresh_rate) {
  std::vector<DEVMODEW> modes = offered_modes();
  std::vector<ModeOffer> offers;
  offers.reserve(modes.size());
  for (const DEVMODEW& mode : modes)
    offers.push_back({static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                      static_cast<int>(mode.dmBitsPerPel),
                      static_cast<int>(mode.dmDisplayFrequency)});
  const int chosen = choose_display_mode(offers, width, height, refresh_rate);
  if (chosen < 0) return false;
  DEVMODEW& mode = modes[static_cast<std::size_t>(chosen)];
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
  // CDS_FULLSCREEN: a passing mode, never written to the desktop's settings.
  switched = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, CDS_FULLSCREEN, nullptr) ==
             DISP_CHANGE_SUCCESSFUL;
  return switched;
}

void restore_display_mode() {
  if (!switched) return;
  ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
  switched = false;
}

}  // namespace platform::win32
