#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "platform/std/file_path.h"

namespace platform {
namespace {

constexpr auto kLongestWait = std::chrono::seconds(5);
constexpr auto kRetryPause = std::chrono::milliseconds(10);
// Locked ranges on Windows bar reads and writes through every other handle, so the lock sits
// far beyond any settings file's end, where nobody reads.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

class HandleLock final : public FileLock {
 public:
  explicit HandleLock(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~HandleLock() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HandleLock(const HandleLock&) = delete;
  HandleLock& operator=(const HandleLock&) = delete;

 private:
  HANDLE handle_;
};

bool take_lock(HANDLE handle) {
  OVERLAPPED range{};
  range.OffsetHigh = kLockOffsetHigh;
  constexpr DWORD kExclusiveWithoutWaiting = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
  return LockFileEx(handle, kExclusiveWithoutWaiting, 0, 1, 0, &range) != 0;
}

}  // namespace

std::unique_ptr<FileLock> lock_for_update(const std::string& path) {
  const std::filesystem::path file = to_file_path(path);
  // Every sharing mode, so that holding the lock keeps no reader, writer or rename out.
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::make_unique<HandleLock>();
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return std::make_unique<HandleLock>();
  }
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  while (!take_lock(handle)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      CloseHandle(handle);
      return nullptr;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
  return std::make_unique<HandleLock>(handle);
}

}  // namespace platform
