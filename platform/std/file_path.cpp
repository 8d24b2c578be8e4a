/*
 * Converts between UTF-8 text and filesystem paths by copying the bytes through u8string each way.
 */
#include "platform/std/file_path.h"

namespace platform {

std::filesystem::path to_file_path(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string to_utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace platform
