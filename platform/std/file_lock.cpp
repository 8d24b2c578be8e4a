#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/files.h"
#include "platform/std/file_path.h"
#include "platform/std/link_target.h"

namespace platform {
namespace {

constexpr auto kLongestWait = std::chrono::seconds(5);
constexpr auto kRetryPause = std::chrono::milliseconds(10);

class DescriptorLock final : public FileLock {
 public:
  explicit DescriptorLock(int descriptor = -1) : descriptor_(descriptor) {}
  ~DescriptorLock() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  DescriptorLock(const DescriptorLock&) = delete;
  DescriptorLock& operator=(const DescriptorLock&) = delete;

 private:
  int descriptor_;
};

bool same_file(int descriptor, const char* path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(descriptor, &held) == 0 && ::stat(path, &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

std::unique_ptr<FileLock> lock_for_update(const std::string& path) {
  if (!link_target(to_file_path(path))) return std::make_unique<DescriptorLock>();
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  for (;;) {
    // Non-blocking, so that a FIFO put in the file's place cannot hold the save up.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::make_unique<DescriptorLock>();
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(descriptor);
      return std::make_unique<DescriptorLock>();
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      // A save that renamed a new file into place meanwhile left this lock on the old one.
      if (same_file(descriptor, path.c_str())) return std::make_unique<DescriptorLock>(descriptor);
    }
    ::close(descriptor);
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace platform
