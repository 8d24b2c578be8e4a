#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The folder in which this user's programs keep their settings, each in a folder of its own;
// none where the system names none.
std::optional<std::filesystem::path> user_config_folder();

}  // namespace platform
