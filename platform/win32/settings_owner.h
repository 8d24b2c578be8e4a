#pragma once

#include <windows.h>

namespace platform::win32 {

// The window that the screen saver settings asked the Config window to stay above: the
// decimal number after "/c:" or, as a separate argument, after "/c". Null where the command
// line names none or the number names no window.
HWND settings_owner();

}  // namespace platform::win32
