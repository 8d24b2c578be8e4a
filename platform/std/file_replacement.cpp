#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/std/disk_flush.h"
#include "platform/std/file_calls.h"
#include "platform/std/in_place_rewrite.h"
#include "platform/std/temporary_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path.
constexpr int kMostLinksFollowed = 40;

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
    if (!move_over(*temporary_, target_)) return false;
    temporary_.reset();
    return true;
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

// The file a path finally names, so that saving through a link replaces the linked file, or
// creates it where the link dangles, and keeps the link. None for a loop of links.
std::optional<fs::path> resolve_links(const fs::path& path) {
  fs::path resolved = path;
  std::error_code error;
  for (int followed = 0; fs::is_symlink(resolved, error); ++followed) {
    const fs::path link = fs::read_symlink(resolved, error);
    if (error || followed == kMostLinksFollowed) return std::nullopt;
    // A relative link counts from the folder that holds it.
    resolved = link.is_absolute() ? link : resolved.parent_path() / link;
  }
  return resolved;
}

}  // namespace

std::unique_ptr<OutputFile> begin_file_replacement(const std::string& path) {
  if (path.empty()) return nullptr;
  const auto resolved = resolve_links(path);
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
