#include "platform/std/durable_file.h"

#include <windows.h>

#include <string>

namespace platform {
namespace {

// The writes of a save are a few short lines; one WriteFile takes them all.
constexpr std::size_t kBufferLimit = 64 * 1024;

class HandleFile final : public DurableFile {
 public:
  explicit HandleFile(HANDLE file) : file_(file) {}
  ~HandleFile() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  HandleFile(const HandleFile&) = delete;
  HandleFile& operator=(const HandleFile&) = delete;

  bool write(std::string_view bytes) override {
    if (failed_) return false;
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferLimit) write_buffer();
    return !failed_;
  }

  bool flush_and_close() override {
    write_buffer();
    // Windows has no fsync; without this the rename could reach the disk before the bytes.
    const bool flushed = !failed_ && FlushFileBuffers(file_) != 0;
    const bool closed = CloseHandle(file_) != 0;
    file_ = INVALID_HANDLE_VALUE;
    return flushed && closed;
  }

 private:
  void write_buffer() {
    std::string_view rest = buffer_;
    while (!failed_ && !rest.empty()) {
      DWORD written = 0;
      const DWORD chunk =
          static_cast<DWORD>(rest.size() < kBufferLimit ? rest.size() : kBufferLimit);
      failed_ = WriteFile(file_, rest.data(), chunk, &written, nullptr) == 0 || written == 0;
      rest.remove_prefix(written);
    }
    buffer_.clear();
  }

  HANDLE file_;
  std::string buffer_;
  bool failed_ = false;
};

HANDLE open_for_writing(const std::filesystem::path& path, DWORD disposition) {
  return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

std::unique_ptr<DurableFile> wrap(HANDLE file) {
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<HandleFile>(file);
}

}  // namespace

std::unique_ptr<DurableFile> create_new_file(const std::filesystem::path& path, bool& exists) {
  // msvcrt ignores fopen's "x"; CREATE_NEW is what refuses to reuse a leftover file.
  const HANDLE file = open_for_writing(path, CREATE_NEW);
  const DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  exists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
  return wrap(file);
}

std::unique_ptr<DurableFile> create_or_truncate_file(const std::filesystem::path& path) {
  return wrap(open_for_writing(path, CREATE_ALWAYS));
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

bool move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
