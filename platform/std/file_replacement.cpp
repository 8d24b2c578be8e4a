#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/std/durable_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Enough to step past temporary files that a crash left behind.
constexpr int kTemporaryNameAttempts = 16;
constexpr char kTemporarySuffix[] = ".saving";

class ReplacingFile final : public OutputFile {
 public:
  // With a temporary path, the bytes go there and replace `target` on commit; without one,
  // `file` is `target` itself.
  ReplacingFile(std::unique_ptr<DurableFile> file, fs::path target,
                std::optional<fs::path> temporary)
      : file_(std::move(file)), target_(std::move(target)), temporary_(std::move(temporary)) {}
  ~ReplacingFile() override {
    file_.reset();
    discard_temporary();
  }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool write(std::string_view bytes) override { return file_ != nullptr && file_->write(bytes); }

  bool commit() override {
    if (file_ == nullptr) return false;
    const bool flushed = file_->flush_and_close();
    file_.reset();
    if (!flushed) return false;
    if (!temporary_) return true;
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

  std::unique_ptr<DurableFile> file_;
  fs::path target_;
  std::optional<fs::path> temporary_;
};

// The file a path finally names, so that saving through a link replaces the linked file and
// keeps the link.
fs::path resolve_links(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? fs::path(path) : resolved;
}

// A new, empty file beside `target` that nothing else uses, or none where the folder refuses.
std::unique_ptr<DurableFile> create_temporary_beside(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = target;
    temporary += kTemporarySuffix + std::to_string(attempt);
    bool exists = false;
    if (auto file = create_new_file(temporary, exists)) return file;
    if (!exists) break;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<OutputFile> begin_file_replacement(const std::string& path) {
  if (path.empty()) return nullptr;
  const fs::path target = resolve_links(path);
  std::error_code error;
  const auto old_status = fs::status(target, error);
  const bool replaces_old = fs::exists(old_status);
  if (replaces_old) {
    if (!fs::is_regular_file(old_status)) return nullptr;
    // The rename would get past a read-only file; refuse it as writing in place would.
    if (!may_write_file(target)) return nullptr;
  }

  fs::path temporary;
  if (auto file = create_temporary_beside(target, temporary)) {
    if (replaces_old) fs::permissions(temporary, old_status.permissions(), error);
    return std::make_unique<ReplacingFile>(std::move(file), target, temporary);
  }
  auto file = create_or_truncate_file(target);
  if (file == nullptr) return nullptr;
  return std::make_unique<ReplacingFile>(std::move(file), target, std::nullopt);
}

}  // namespace platform
