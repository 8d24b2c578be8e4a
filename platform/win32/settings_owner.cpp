/*
 * Reads the program's own command line for the window the settings named after the configure
 * switch, as "/c:N" or "/c N". named_window parses the arguments and decimal_number reads the
 * number. settings_owner frees the argument list and keeps the handle only while IsWindow accepts
 * it.
 */
#include "platform/win32/settings_owner.h"

#include <shellapi.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace platform::win32 {

namespace {

constexpr std::wstring_view kConfigureSwitch = L"/c";
constexpr wchar_t kNumberMark = L':';
constexpr int kDecimalBase = 10;

// The whole text as a decimal number; 0, which names no window, for anything else.
std::uintptr_t decimal_number(std::wstring_view text) {
  // Text with more digits than digits10 could overflow, so it gives 0, as empty text does.
  if (text.empty() || text.size() > std::numeric_limits<std::uintptr_t>::digits10) return 0;
  std::uintptr_t number = 0;
  for (const wchar_t digit : text) {
    if (digit < L'0' || digit > L'9') return 0;
    number = number * kDecimalBase + static_cast<std::uintptr_t>(digit - L'0');
  }
  return number;
}

std::uintptr_t named_window(int count, wchar_t** arguments) {
  if (count < 2) return 0;
  const std::wstring_view first = arguments[1];
  // The switch matches in any case, so "/C:123" serves too. "/c123" gives 0, since the rest must
  // start with the colon.
  if (first.size() < kConfigureSwitch.size() ||
      CompareStringOrdinal(first.data(), static_cast<int>(kConfigureSwitch.size()),
                           kConfigureSwitch.data(), static_cast<int>(kConfigureSwitch.size()),
                           TRUE) != CSTR_EQUAL)
    return 0;
  const std::wstring_view rest = first.substr(kConfigureSwitch.size());
  if (!rest.empty()) return rest.front() == kNumberMark ? decimal_number(rest.substr(1)) : 0;
  return count > 2 ? decimal_number(arguments[2]) : 0;
}

}  // namespace

HWND settings_owner() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return nullptr;
  const HWND named = reinterpret_cast<HWND>(named_window(count, arguments));
  LocalFree(arguments);
  return named != nullptr && IsWindow(named) ? named : nullptr;
}

}  // namespace platform::win32
