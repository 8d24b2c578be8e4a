/*
 * Path helpers over std::filesystem that classify what a path names, make it absolute, and
 * normalise separators and drive-letter roots.
 */
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/std/file_path.h"

namespace platform {

FileType file_type(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(to_file_path(path), error);
  // A failed lookup reads as nothing there, and anything that exists but is no directory counts as
  // a file.
  if (error || !std::filesystem::exists(status)) return FileType::kNone;
  return std::filesystem::is_directory(status) ? FileType::kDirectory : FileType::kFile;
}

std::string absolute_path(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(to_file_path(path), error);
  // On failure the input comes back unchanged.
  return error ? path : to_utf8(absolute);
}

std::string fix_path(const std::string& path) {
  std::string fixed = path;
  for (char& c : fixed)
    if (c == '\\') c = '/';
  const bool drive_prefix =
      fixed.size() >= 2 && fixed[1] == ':' &&
      ((fixed[0] >= 'a' && fixed[0] <= 'z') || (fixed[0] >= 'A' && fixed[0] <= 'Z'));
  // For example, "c:foo" becomes "c:/foo" and "C:" becomes "C:/", while "c:/foo" is left as it is.
  if (drive_prefix && (fixed.size() == 2 || fixed[2] != '/')) fixed.insert(fixed.begin() + 2, '/');
  // "//server" alone names a network host; its root needs the slash.
  if (fixed.starts_with("//") && fixed.find('/', 2) == std::string::npos) fixed += '/';
  return fixed;
}

}  // namespace platform
