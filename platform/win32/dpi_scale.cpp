/*
 * Scales the program's 100 % pixel sizes to the user's chosen scale, using the effective
 * horizontal dpi of the monitor nearest a point.
 */
#include "platform/win32/dpi_scale.h"

#include <shellscalingapi.h>

namespace platform::win32 {

UINT monitor_dpi(POINT point) {
  UINT dpi_x = kDesignDpi;
  UINT dpi_y = kDesignDpi;
  const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
  if (GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y) != S_OK || dpi_x == 0)
    return kDesignDpi;
  return dpi_x;
}

int at_dpi(int design_pixels, UINT dpi) {
  // MulDiv rounds to the nearest pixel, so 9 at 120 dpi gives 11.25, then 11.
  return MulDiv(design_pixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

GadgetRect at_dpi(const GadgetRect& design, UINT dpi) {
  return {at_dpi(design.x, dpi), at_dpi(design.y, dpi), at_dpi(design.w, dpi),
          at_dpi(design.h, dpi)};
}

}  // namespace platform::win32
