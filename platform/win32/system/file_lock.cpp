#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/std/file_path.h"

namespace platform {
namespace {

constexpr DWORD kLongestWaitMs = 5000;

// Windows renames no file over one that another handle holds open, so a lock taken on the
// settings file itself would turn every save into a write in place. A mutex named after the
// file serves every save of the user's session instead, and leaves the file alone.
class MutexLock final : public FileLock {
 public:
  explicit MutexLock(HANDLE mutex = nullptr) : mutex_(mutex) {}
  ~MutexLock() override {
    if (mutex_ == nullptr) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  HANDLE mutex_;
};

// File names match in any case, so the name comes from the lower-cased full path; hashed,
// since a mutex's name takes no backslash and only so many characters.
std::wstring mutex_name(const std::filesystem::path& file) {
  std::error_code error;
  std::wstring full = std::filesystem::absolute(file, error).wstring();
  if (error) full = file.wstring();
  CharLowerBuffW(full.data(), static_cast<DWORD>(full.size()));
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const wchar_t character : full) {
    hash ^= static_cast<std::uint16_t>(character);
    hash *= 1099511628211ull;
  }
  wchar_t digits[17];
  std::swprintf(digits, 17, L"%016llx", static_cast<unsigned long long>(hash));
  return std::wstring(L"Local\\metaballs-settings-") + digits;
}

}  // namespace

std::unique_ptr<FileLock> lock_for_update(const std::string& path) {
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, mutex_name(to_file_path(path)).c_str());
  if (mutex == nullptr) return std::make_unique<MutexLock>();
  // An owner that ended without letting go leaves the mutex abandoned, which takes it too.
  const DWORD taken = WaitForSingleObject(mutex, kLongestWaitMs);
  if (taken != WAIT_OBJECT_0 && taken != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return nullptr;
  }
  return std::make_unique<MutexLock>(mutex);
}

}  // namespace platform
