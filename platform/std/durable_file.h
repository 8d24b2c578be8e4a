#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

// The system calls under a file replacement, which POSIX and Windows spell differently.
namespace platform {

// A file open for writing. Dropped without flush_and_close(), it is closed as it stands.
class DurableFile {
 public:
  virtual ~DurableFile() = default;
  // False once any write has failed.
  virtual bool write(std::string_view bytes) = 0;
  // Pushes every byte written through to the disk, then closes the file; true when all of them
  // got there.
  virtual bool flush_and_close() = 0;
};

// A file made at `path` that was not there before. None when something is there already
// (`exists` is then true) or the folder refuses.
std::unique_ptr<DurableFile> create_new_file(const std::filesystem::path& path, bool& exists);

// The file at `path`, emptied, or made where it is missing; none when that is refused.
std::unique_ptr<DurableFile> create_or_truncate_file(const std::filesystem::path& path);

// True when the existing file at `path` may be written to.
bool may_write_file(const std::filesystem::path& path);

// Puts the file `from` in the place of `to` in one step, replacing what is there.
bool move_over(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
