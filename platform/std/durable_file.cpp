/*
 * Writes files over C stdio so their bytes reach the disk before a rename puts them in place.
 * StdioFile wraps an open stream and remembers a failed write. Both creators open in byte mode and
 * hand the stream to wrap. Callers write, then call flush_and_close, and only after that call
 * move_over.
 */
#include "platform/std/durable_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace platform {
namespace {

class StdioFile final : public DurableFile {
 public:
  explicit StdioFile(std::FILE* file) : file_(file) {}
  ~StdioFile() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  StdioFile(const StdioFile&) = delete;
  StdioFile& operator=(const StdioFile&) = delete;

  bool write(std::string_view bytes) override {
    if (failed_) return false;
    // Once set, failed_ stays true: every later write returns false without touching the stream,
    // and flush_and_close skips the flush.
    failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
    return !failed_;
  }

  bool flush_and_close() override {
    // fsync, so a rename after it cannot expose a file whose content a power loss would still
    // take away.
    const bool flushed = !failed_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    // The stream is closed even when the flush failed, and file_ is cleared so the destructor does
    // not close it a second time.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return flushed && closed;
  }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

std::unique_ptr<DurableFile> wrap(std::FILE* file) {
  if (file == nullptr) return nullptr;
  return std::make_unique<StdioFile>(file);
}

}  // namespace

std::unique_ptr<DurableFile> create_new_file(const std::filesystem::path& path, bool& exists) {
  // "x": fail rather than reuse a file that is already there.
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  // errno is read only when fopen returned null; any other refusal leaves exists false.
  exists = file == nullptr && errno == EEXIST;
  return wrap(file);
}

std::unique_ptr<DurableFile> create_or_truncate_file(const std::filesystem::path& path) {
  return wrap(std::fopen(path.c_str(), "wb"));
}

bool may_write_file(const std::filesystem::path& path) {
  std::FILE* probe = std::fopen(path.c_str(), "ab");
  if (probe == nullptr) return false;
  std::fclose(probe);
  return true;
}

bool move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

}  // namespace platform
