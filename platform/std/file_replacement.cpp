#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files.h"

#if __has_include(<unistd.h>) && !defined(_WIN32)
#include <unistd.h>
#define METABALLS_HAVE_FSYNC 1
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// Enough to step past temporary files that a crash left behind.
constexpr int kTemporaryNameAttempts = 16;
constexpr char kTemporarySuffix[] = ".saving";

// Pushes the buffered bytes through to the disk, so a rename after it cannot expose a file
// whose content a power loss would still take away.
bool flush_to_disk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef METABALLS_HAVE_FSYNC
  if (::fsync(::fileno(file)) != 0) return false;
#endif
  return true;
}

class ReplacingFile final : public OutputFile {
 public:
  // With a temporary path, the bytes go there and replace `target` on commit; without one,
  // `file` is `target` itself.
  ReplacingFile(std::FILE* file, fs::path target, std::optional<fs::path> temporary)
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
    if (!temporary_) return true;
    std::error_code error;
    fs::rename(*temporary_, target_, error);
    if (error) return false;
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

// The file a path finally names, so that saving through a link replaces the linked file and
// keeps the link.
fs::path resolve_links(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? fs::path(path) : resolved;
}

// A new, empty file beside `target` that nothing else uses, or none where the folder refuses.
std::FILE* create_temporary_beside(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = target;
    temporary += kTemporarySuffix + std::to_string(attempt);
    // "x": fail rather than reuse a file that is already there.
    if (std::FILE* file = std::fopen(temporary.c_str(), "wbx")) return file;
    if (errno != EEXIST) break;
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
    std::FILE* probe = std::fopen(target.c_str(), "ab");
    if (probe == nullptr) return nullptr;
    std::fclose(probe);
  }

  fs::path temporary;
  if (std::FILE* file = create_temporary_beside(target, temporary)) {
    if (replaces_old) fs::permissions(temporary, old_status.permissions(), error);
    return std::make_unique<ReplacingFile>(file, target, temporary);
  }
  std::FILE* file = std::fopen(target.c_str(), "wb");
  if (file == nullptr) return nullptr;
  return std::make_unique<ReplacingFile>(file, target, std::nullopt);
}

}  // namespace platform
