#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "platform/files.h"
#include "platform/std/disk_flush.h"
#include "platform/std/file_path.h"
#include "platform/std/folder_entry.h"
#include "platform/std/in_place_rewrite.h"
#include "platform/std/temporary_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBlockSize = 64 * 1024;

// The bytes of `from`, read back from its start, written into the entry's file itself, as
// for a folder that renames nothing over it.
bool copy_in_place(std::FILE* from, const FolderEntry& entry) {
  const auto rewrite = begin_in_place_rewrite(entry.open_existing(Access::kReadWrite).file);
  if (!rewrite || std::fseek(from, 0, SEEK_SET) != 0) return false;
  std::array<char, kCopyBlockSize> block;
  bool copied = true;
  while (const std::size_t count = std::fread(block.data(), 1, block.size(), from))
    copied = copied && rewrite->write({block.data(), count});
  return copied && std::ferror(from) == 0 && rewrite->commit();
}

// The bytes go to the temporary file, which takes the entry's place in one rename on commit,
// once they are on the disk. The temporary file goes on every other way out.
class ReplacingFile final : public OutputFile {
 public:
  ReplacingFile(std::unique_ptr<FolderEntry> entry, FilePointer file, fs::path temporary)
      : entry_(std::move(entry)), file_(std::move(file)), temporary_(std::move(temporary)) {}
  ~ReplacingFile() override {
    if (file_ == nullptr) return;
    file_.reset();
    entry_->remove(temporary_);
  }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool write(std::string_view bytes) override {
    if (file_ == nullptr || failed_) return false;
    failed_ = std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size();
    return !failed_;
  }

  bool commit() override {
    if (file_ == nullptr || failed_ || !flush_to_disk(file_.get())) return false;
    if (entry_->replace_with(temporary_)) {
      // Renamed: the name is the settings file's now.
      return std::fclose(file_.release()) == 0;
    }
    // A refused rename (a sticky folder, another owner's file) may still leave the file itself
    // writable.
    return copy_in_place(file_.get(), *entry_);
  }

 private:
  std::unique_ptr<FolderEntry> entry_;
  FilePointer file_;
  fs::path temporary_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<OutputFile> begin_file_replacement(const std::string& path) {
  if (path.empty()) return nullptr;
  // Through a link, the linked file is replaced, or created where the link dangles, and the
  // link is kept.
  auto entry = find_entry(to_file_path(path));
  if (!entry) return nullptr;
  // The rename would get past a read-only file; refuse it as writing in place would.
  const OpenedFile old = entry->open_existing(Access::kWrite);
  if (old.state != FileState::kFile && old.state != FileState::kMissing) return nullptr;
  fs::path temporary;
  if (auto file = create_temporary_beside(*entry, old.file.get(), temporary)) {
    // Out of memory: the temporary file must not stay behind. make_unique takes the memory
    // before it moves anything in, and the moves cannot fail, so all is still here then.
    try {
      return std::make_unique<ReplacingFile>(std::move(entry), std::move(file),
                                             std::move(temporary));
    } catch (const std::bad_alloc&) {
      file.reset();
      entry->remove(temporary);
      throw;
    }
  }
  return begin_in_place_rewrite(entry->open_existing(Access::kReadWrite).file);
}

}  // namespace platform
