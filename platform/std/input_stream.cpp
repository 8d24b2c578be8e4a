#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/resources.h"
#include "platform/std/file_calls.h"
#include "platform/std/file_path.h"
#include "platform/std/link_target.h"

namespace platform {
namespace {

class FileStream final : public InputStream {
 public:
  explicit FileStream(std::FILE* file) : file_(file) {}
  ~FileStream() override { std::fclose(file_); }
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  std::size_t read(char* buffer, std::size_t capacity) override {
    return failed() ? 0 : std::fread(buffer, 1, capacity, file_);
  }
  bool failed() const override { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
};

class ResourceStream final : public InputStream {
 public:
  explicit ResourceStream(std::string_view bytes) : rest_(bytes) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t count = std::min(capacity, rest_.size());
    std::memcpy(buffer, rest_.data(), count);
    rest_.remove_prefix(count);
    return count;
  }
  bool failed() const override { return false; }

 private:
  std::string_view rest_;
};

}  // namespace

std::unique_ptr<InputStream> open_for_reading(const std::string& path) {
  if (const auto name = resource_name(path)) {
    const auto bytes = find_resource(*name);
    if (!bytes) return nullptr;
    return std::make_unique<ResourceStream>(*bytes);
  }
  // Only regular files: a directory opens on some systems but fails on the first read, and a
  // pipe or device could block or never end.
  const std::filesystem::path file_path = to_file_path(path);
  std::error_code error;
  if (!link_target(file_path) || !std::filesystem::is_regular_file(file_path, error))
    return nullptr;
  std::FILE* file = open_file(file_path, "rb");
  if (file == nullptr) return nullptr;
  return std::make_unique<FileStream>(file);
}

}  // namespace platform
