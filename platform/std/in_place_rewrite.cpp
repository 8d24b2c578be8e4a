#include "platform/std/in_place_rewrite.h"

#include <array>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/std/disk_flush.h"
#include "platform/std/file_calls.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReadBlockSize = 64 * 1024;

// The new bytes wait in memory until commit. They then go over the old ones, and the file is
// trimmed only afterwards: cutting it short first would throw away blocks that a full disk
// cannot give back. Should anything fail, the old bytes go back into the blocks they held
// all along, which needs no new space.
class InPlaceRewrite final : public OutputFile {
 public:
  InPlaceRewrite(std::FILE* file, fs::path target, std::string old_bytes)
      : file_(file), target_(std::move(target)), old_bytes_(std::move(old_bytes)) {}
  ~InPlaceRewrite() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  InPlaceRewrite(const InPlaceRewrite&) = delete;
  InPlaceRewrite& operator=(const InPlaceRewrite&) = delete;

  bool write(std::string_view bytes) override {
    new_bytes_ += bytes;
    return true;
  }

  bool commit() override {
    if (file_ == nullptr) return false;
    const bool done = put(new_bytes_);
    if (!done) put(old_bytes_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return done && closed;
  }

 private:
  // Makes `bytes` the whole content of the file, on the disk.
  bool put(const std::string& bytes) {
    std::clearerr(file_);
    if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return false;
    if (!flush_to_disk(file_)) return false;
    std::error_code error;
    fs::resize_file(target_, bytes.size(), error);
    return !error && flush_to_disk(file_);
  }

  std::FILE* file_;
  fs::path target_;
  std::string old_bytes_;
  std::string new_bytes_;
};

bool read_all(std::FILE* file, std::string& bytes) {
  std::array<char, kReadBlockSize> block;
  while (const std::size_t count = std::fread(block.data(), 1, block.size(), file))
    bytes.append(block.data(), count);
  return std::ferror(file) == 0;
}

}  // namespace

std::unique_ptr<OutputFile> begin_in_place_rewrite(const fs::path& target) {
  std::FILE* file = open_file(target, "r+b");
  if (file == nullptr) return nullptr;
  // Unbuffered, so that a failed write leaves nothing behind in the stream that a later seek
  // would try, and fail, to write again.
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::string old_bytes;
  if (!read_all(file, old_bytes)) {
    std::fclose(file);
    return nullptr;
  }
  return std::make_unique<InPlaceRewrite>(file, target, std::move(old_bytes));
}

}  // namespace platform
