#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class FileType { kNone, kFile, kDirectory };

// What exists at `path`; links are followed.
FileType file_type(const std::string& path);

// The path in the form the file functions expect: every backslash becomes a slash, a drive
// prefix such as "c:" gets a slash after it, and a "//server" path gets a trailing slash.
std::string fix_path(const std::string& path);

// The path made absolute against the current directory, without resolving links; the path
// itself when that fails.
std::string absolute_path(const std::string& path);

// The bytes of a file (byte mode, no newline translation) or of a built-in resource.
class InputStream {
 public:
  virtual ~InputStream() = default;
  // Copies up to `capacity` next bytes into `buffer` and returns how many; 0 at the end or
  // once reading has failed.
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
  // True when a read failed, so the bytes delivered are not the whole content.
  virtual bool failed() const = 0;
};

// A stream over the file at `path`, or over the resource it names (see resources.h); none
// when there is nothing readable there (missing, a directory, no permission).
std::unique_ptr<InputStream> open_for_reading(const std::string& path);

// The new content of a file, written so that a failure half-way never destroys the old one:
// the bytes go to a fresh temporary file in the same folder, which replaces the old file in
// one rename on commit. Only where no temporary file can be made there are they written into
// the file itself, and a commit that fails then puts the old bytes back. Dropped without a
// successful commit, it leaves the old file as it was and removes the temporary file.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // False once any write has failed; later writes are ignored.
  virtual bool write(std::string_view bytes) = 0;
  // Flushes the bytes to the disk and puts them in place; true when the file at the path now
  // holds exactly the bytes written.
  virtual bool commit() = 0;
};

// Starts replacing the content of the file at `path` (created when missing; through a link,
// the file it names); none when the file cannot be written at all (a directory, a read-only
// file, a missing folder).
std::unique_ptr<OutputFile> begin_file_replacement(const std::string& path);

// Held by one process at a time for the whole read, change and write of a file, so that two
// saves never mix; let go when dropped. Advisory: only the program's own saves ask for it.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Waits a few seconds at most for the lock on the file at `path`. None when another process
// held it all that time. Where there is no regular file to lock (none yet, or one that cannot
// be opened), the lock may hold nothing: the save then creates or refuses the file itself.
std::unique_ptr<FileLock> lock_for_update(const std::string& path);

}  // namespace platform
