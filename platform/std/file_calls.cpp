#include "platform/std/file_calls.h"

#include <cerrno>
#include <system_error>

namespace platform {

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

std::FILE* create_new_file(const std::filesystem::path& path, bool& exists) {
  // "x": fail rather than reuse a file that is already there.
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  exists = file == nullptr && errno == EEXIST;
  return file;
}

bool may_write_file(const std::filesystem::path& path) {
  std::FILE* probe = std::fopen(path.c_str(), "ab");
  if (probe == nullptr) return false;
  std::fclose(probe);
  return true;
}

bool move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

}  // namespace platform
