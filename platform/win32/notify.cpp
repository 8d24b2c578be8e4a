/*
 * Shows a text in an information box that stays above other windows, titled with the executable's
 * name, after converting the UTF-8 text to the wide characters the box takes.
 */
#include "platform/notify.h"

#include <windows.h>

#include <string>

#include "platform/std/executable_path.h"

namespace platform {

namespace {

// The executable's file name without its extension: "metaballs" for metaballs.scr.
std::wstring program_title() {
  const std::wstring stem = running_executable().stem().wstring();
  return stem.empty() ? L"metaballs" : stem;
}

std::wstring utf8_to_wide(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  // This first call, with no buffer, only measures the wide characters needed; empty text gives 0
  // and an empty string.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

void notify(const std::string& text) {
  MessageBoxW(GetActiveWindow(), utf8_to_wide(text).c_str(), program_title().c_str(),
              MB_OK | MB_ICONINFORMATION | MB_TOPMOST | MB_SETFOREGROUND);
}

}  // namespace platform
