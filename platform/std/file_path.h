#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The program carries file paths as UTF-8 text. These two are the one place where that text
// becomes a path of the system's own kind (wide on Windows) and back, so that any name a user
// may have survives every open, probe, lock and rename alike.
std::filesystem::path to_file_path(std::string_view utf8);
std::string to_utf8(const std::filesystem::path& path);

}  // namespace platform
