#include "platform/std/executable_path.h"

#include <windows.h>

#include <string>

namespace platform {

std::filesystem::path running_executable() {
  // Grown until the whole path fits: a long path is cut to the buffer without an error.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace platform
