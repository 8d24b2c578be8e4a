#include "platform/std/in_place_rewrite.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/std/disk_flush.h"

namespace platform {
namespace {

constexpr std::size_t kReadBlockSize = 64 * 1024;

// The new bytes wait in memory until commit. They then go over the old ones, and the file is
// trimmed only afterwards: cutting it short first would throw away blocks that a full disk
// cannot give back. The trim follows the write at once, before the slow flush to the disk, so
// that a run killed meanwhile leaves the new text alone rather than followed by the old tail.
// Should anything fail, the old bytes go back into the blocks they held all along, which
// needs no new space.
class InPlaceRewrite final : public OutputFile {
 public:
  InPlaceRewrite(FilePointer file, std::string old_bytes)
      : file_(std::move(file)), old_bytes_(std::move(old_bytes)) {}

  bool write(std::string_view bytes) override {
    new_bytes_ += bytes;
    return true;
  }

  bool commit() override {
    if (file_ == nullptr) return false;
    const bool done = put(new_bytes_);
    if (!done) put(old_bytes_);
    const bool closed = std::fclose(file_.release()) == 0;
    return done && closed;
  }

 private:
  // Makes `bytes` the whole content of the file, on the disk.
  bool put(const std::string& bytes) {
    std::FILE* file = file_.get();
    std::clearerr(file);
    return std::fseek(file, 0, SEEK_SET) == 0 &&
           std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
           cut_to_length(file, bytes.size()) && flush_to_disk(file);
  }

  FilePointer file_;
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

std::unique_ptr<OutputFile> begin_in_place_rewrite(FilePointer file) {
  if (file == nullptr) return nullptr;
  // Unbuffered, so that a failed write leaves nothing behind in the stream that a later seek
  // would try, and fail, to write again.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  std::string old_bytes;
  if (!read_all(file.get(), old_bytes)) return nullptr;
  return std::make_unique<InPlaceRewrite>(std::move(file), std::move(old_bytes));
}

}  // namespace platform
