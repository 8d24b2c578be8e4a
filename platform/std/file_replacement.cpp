#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/std/disk_flush.h"
#include "platform/std/file_calls.h"
#include "platform/std/file_path.h"
#include "platform/std/in_place_rewrite.h"
#include "platform/std/link_target.h"
#include "platform/std/temporary_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBlockSize = 64 * 1024;

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The bytes of `from` written into `to` itself, as for a folder that takes no new file. The
// source closes on every way out, running out of memory too, so that it can be removed after.
bool copy_in_place(const fs::path& from, const fs::path& to) {
  const std::unique_ptr<std::FILE, CloseFile> source(open_file(from, "rb"));
  if (source == nullptr) return false;
  const auto rewrite = begin_in_place_rewrite(to);
  if (!rewrite) return false;
  std::array<char, kCopyBlockSize> block;
  bool copied = true;
  while (const std::size_t count = std::fread(block.data(), 1, block.size(), source.get()))
    copied = copied && rewrite->write({block.data(), count});
  return copied && std::ferror(source.get()) == 0 && rewrite->commit();
}

// The bytes go to `temporary`, which replaces `target` in one rename on commit, once they are
// on the disk.
class ReplacingFile final : public OutputFile {
 public:
  ReplacingFile(std::FILE* file, fs::path target, fs::path temporary)
      : file_(file), target_(std::move(target)), temporary_(std::move(temporary)) {}
  ~ReplacingFile() override {
    if (file_ != nullptr) std::fclose(file_);
    discard_temporary();
  }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool write(std::string_view bytes) override {
    if (file_ == nullptr || failed_) return false;
    failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size();
    return !failed_;
  }

  bool commit() override {
    if (file_ == nullptr) return false;
    const bool flushed = !failed_ && flush_to_disk(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) return false;
    if (move_over(*temporary_, target_)) {
      temporary_.reset();
      return true;
    }
    // A refused rename (a sticky folder, another owner's file) may still leave the file itself
    // writable.
    return copy_in_place(*temporary_, target_);
  }

 private:
  void discard_temporary() {
    if (!temporary_) return;
    std::error_code error;
    fs::remove(*temporary_, error);
    temporary_.reset();
  }

  std::FILE* file_;
  fs::path target_;
  std::optional<fs::path> temporary_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<OutputFile> begin_file_replacement(const std::string& path) {
  if (path.empty()) return nullptr;
  // Through a link, the linked file is replaced, or created where the link dangles, and the
  // link is kept.
  const auto resolved = link_target(to_file_path(path));
  if (!resolved) return nullptr;
  const fs::path& target = *resolved;
  std::error_code error;
  const auto old_status = fs::status(target, error);
  const bool replaces_old = fs::exists(old_status);
  if (replaces_old) {
    if (!fs::is_regular_file(old_status)) return nullptr;
    // The rename would get past a read-only file; refuse it as writing in place would.
    if (!may_write_file(target)) return nullptr;
  }

  fs::path temporary;
  if (std::FILE* file = create_temporary_beside(target, temporary)) {
    if (replaces_old) fs::permissions(temporary, old_status.permissions(), error);
    try {
      return std::make_unique<ReplacingFile>(file, target, temporary);
    } catch (const std::bad_alloc&) {
      // Out of memory: the temporary file must not stay behind.
      std::fclose(file);
      fs::remove(temporary, error);
      throw;
    }
  }
  return begin_in_place_rewrite(target);
}

}  // namespace platform
