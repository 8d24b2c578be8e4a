#pragma once

#include <windows.h>

#include "platform/gadgets.h"

namespace platform::win32 {

// The dots per inch at which the program's pixel sizes are given: Windows' 100 % scale.
inline constexpr UINT kDesignDpi = USER_DEFAULT_SCREEN_DPI;

// The scale the user chose for the monitor that holds `point` (the nearest one where none
// does), as dots per inch.
UINT monitor_dpi(POINT point);

// A length or position given at kDesignDpi, at `dpi`.
int at_dpi(int design_pixels, UINT dpi);
GadgetRect at_dpi(const GadgetRect& design, UINT dpi);

}  // namespace platform::win32
