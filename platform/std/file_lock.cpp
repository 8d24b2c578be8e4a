#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/files.h"
#include "platform/std/file_path.h"
#include "platform/std/folder_entry.h"

namespace platform {
namespace {

constexpr auto kLongestWait = std::chrono::seconds(5);
constexpr auto kRetryPause = std::chrono::milliseconds(10);

class HeldLock final : public FileLock {
 public:
  explicit HeldLock(FilePointer file = nullptr) : file_(std::move(file)) {}

 private:
  FilePointer file_;
};

bool same_file(std::FILE* first, std::FILE* second) {
  struct stat one {};
  struct stat other {};
  return ::fstat(::fileno(first), &one) == 0 && ::fstat(::fileno(second), &other) == 0 &&
         one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

std::unique_ptr<FileLock> lock_for_update(const std::string& path) {
  const auto entry = find_entry(to_file_path(path));
  if (!entry) return std::make_unique<HeldLock>();
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  for (;;) {
    // Opened without waiting, so that a FIFO put in the file's place cannot hold the save up.
    OpenedFile opened = entry->open_existing(Access::kRead);
    if (opened.state != FileState::kFile) return std::make_unique<HeldLock>();
    if (::flock(::fileno(opened.file.get()), LOCK_EX | LOCK_NB) == 0) {
      // A save that renamed a new file into place meanwhile left this lock on the old one.
      const OpenedFile now = entry->open_existing(Access::kRead);
      if (now.state == FileState::kFile && same_file(opened.file.get(), now.file.get()))
        return std::make_unique<HeldLock>(std::move(opened.file));
    }
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace platform
