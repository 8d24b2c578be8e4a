#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

// A file's folder, opened once, and the file's name in it. Every later open, creation and
// rename of the file goes through that folder, and every decision about a file is made on the
// handle that is then read or written, so nothing swapped into the path meanwhile is reached.
namespace platform {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, CloseFile>;

enum class Access { kRead, kWrite, kReadWrite };

enum class FileState {
  kFile,      // a regular file, opened
  kMissing,   // nothing of that name
  kForeign,   // another user's entry in a world-writable sticky folder: never used
  kUnusable,  // a folder, a device, or one that this user may not open so
};

struct OpenedFile {
  FilePointer file;  // in byte mode; set only for kFile
  FileState state;
};

// Why create_new made no file.
enum class NewFileRefusal { kNone, kExists, kNameTooLong, kOther };

class FolderEntry {
 public:
  virtual ~FolderEntry() = default;

  // The entry's own name in its folder.
  virtual const std::filesystem::path& name() const = 0;

  // True where something of that name is there or a link led here, even one that dangles: the
  // file beside the program is the user's choice even where it cannot be used.
  virtual bool something_there() const = 0;

  // The existing file, opened once and checked on what was opened.
  virtual OpenedFile open_existing(Access access) const = 0;

  // A new file called `name` in the same folder, for reading and writing, that was not there
  // before; with the permissions of `like` where given. None when something is there already,
  // the name is longer than the system takes, or the folder refuses; `refusal` says which.
  virtual FilePointer create_new(const std::filesystem::path& name, std::FILE* like,
                                 NewFileRefusal& refusal) const = 0;

  // Puts the file called `name` in the entry's place in one step, replacing what is there.
  virtual bool replace_with(const std::filesystem::path& name) const = 0;

  // Removes the file called `name` from the folder.
  virtual void remove(const std::filesystem::path& name) const = 0;
};

// The entry that `path` finally names, links followed one step at a time, each relative one
// from the folder that holds it; where a link dangles, the entry it would name. None for a
// loop of links, a folder on the way that cannot be opened, or a link in a world-writable
// sticky folder (such as /tmp) that belongs neither to this user nor to the folder's owner,
// which could lead this user's save onto any file of theirs.
std::unique_ptr<FolderEntry> find_entry(const std::filesystem::path& path);

// Makes `length` the size of the open file, after its buffered bytes.
bool cut_to_length(std::FILE* file, std::uint64_t length);

}  // namespace platform
