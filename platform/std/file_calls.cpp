/*
 * POSIX forms of the file calls a save needs: opening by system path, exclusive creation that
 * reports why it refused, a write-permission probe, a check before following a link, and a
 * one-step rename.
 */
#include "platform/std/file_calls.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

std::FILE* create_new_file(const std::filesystem::path& path, NewFileRefusal& refusal) {
  // "x": fail rather than reuse a file that is already there.
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (file != nullptr)
    refusal = NewFileRefusal::kNone;
  else if (errno == EEXIST)
    refusal = NewFileRefusal::kExists;
  else if (errno == ENAMETOOLONG)
    refusal = NewFileRefusal::kNameTooLong;
  else
    refusal = NewFileRefusal::kOther;
  return file;
}

bool may_write_file(const std::filesystem::path& path) {
  // Append mode opens without truncating, so the probe leaves the content as it was, though it
  // creates a file that is missing.
  std::FILE* probe = std::fopen(path.c_str(), "ab");
  if (probe == nullptr) return false;
  std::fclose(probe);
  return true;
}

bool may_follow_link(const std::filesystem::path& link) {
  struct stat entry {};
  if (::lstat(link.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return true;
  const std::filesystem::path folder = link.has_parent_path() ? link.parent_path() : ".";
  struct stat holder {};
  if (::stat(folder.c_str(), &holder) != 0) return false;
  // Shared means sticky and world-writable together, as with mode 1777; a folder with only one of
  // the two bits lets every link through.
  const bool shared = (holder.st_mode & S_ISVTX) != 0 && (holder.st_mode & S_IWOTH) != 0;
  return !shared || entry.st_uid == ::geteuid() || entry.st_uid == holder.st_uid;
}

bool move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

}  // namespace platform
