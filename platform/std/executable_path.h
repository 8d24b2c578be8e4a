#pragma once

#include <filesystem>

namespace platform {

// The path of the running executable as the system knows it, or an empty path where it cannot
// tell.
std::filesystem::path running_executable();

}  // namespace platform
