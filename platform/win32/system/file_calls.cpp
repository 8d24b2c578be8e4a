#include "platform/std/file_calls.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

namespace platform {

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
  const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wide_mode.c_str());
}

std::FILE* create_new_file(const std::filesystem::path& path, NewFileRefusal& refusal) {
  // msvcrt ignores fopen's "x"; CREATE_NEW is what refuses to reuse a leftover file.
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
      refusal = NewFileRefusal::kExists;
    else if (error == ERROR_FILENAME_EXCED_RANGE)
      refusal = NewFileRefusal::kNameTooLong;
    else
      refusal = NewFileRefusal::kOther;
    return nullptr;
  }
  refusal = NewFileRefusal::kNone;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
  return file;
}

bool may_write_file(const std::filesystem::path& path) {
  // The attribute first: a file system that lets its owner past it (Wine run as root) still
  // keeps a read-only file as Windows would.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return false;
  const HANDLE probe = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  CloseHandle(probe);
  return true;
}

// Windows has no sticky shared folders whose links another user could plant.
bool may_follow_link(const std::filesystem::path&) { return true; }

bool move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
