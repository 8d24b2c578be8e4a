#include "platform/notify.h"

#include <windows.h>

#include "platform/std/executable_path.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// The executable's file name without its extension: "metaballs" for metaballs.scr.
std::wstring program_title() {
  const std::wstring stem = running_executable().stem().wstring();
  return stem.empty() ? L"metaballs" : stem;
}

}  // namespace

void notify(const std::string& text) {
  MessageBoxW(GetActiveWindow(), win32::latin1_to_wide(text).c_str(), program_title().c_str(),
              MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace platform
