/*
 * Opens a named input from the built-in resources or from disk, behind one InputStream. A name
 * that resource_name recognises is served from memory by ResourceStream. Any other goes through
 * find_entry and open_existing, so only a regular file reached by the checked link walk is read,
 * through FileStream.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/resources.h"
#include "platform/std/file_path.h"
#include "platform/std/folder_entry.h"

namespace platform {
namespace {

class FileStream final : public InputStream {
 public:
  explicit FileStream(FilePointer file) : file_(std::move(file)) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    // Once the stream has an error, every read returns 0.
    return failed() ? 0 : std::fread(buffer, 1, capacity, file_.get());
  }
  bool failed() const override { return std::ferror(file_.get()) != 0; }

 private:
  FilePointer file_;
};

class ResourceStream final : public InputStream {
 public:
  explicit ResourceStream(std::string_view bytes) : rest_(bytes) {}

  std::size_t read(char* buffer, std::size_t capacity) override {
    // Each read takes at most capacity bytes off the front; with 10 bytes left and capacity 4,
    // reads give 4, 4, 2, then 0.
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
  const auto entry = find_entry(to_file_path(path));
  if (!entry) return nullptr;
  OpenedFile opened = entry->open_existing(Access::kRead);
  if (opened.state != FileState::kFile) return nullptr;
  return std::make_unique<FileStream>(std::move(opened.file));
}

}  // namespace platform
