#include "platform/std/user_config_folder.h"

#include <cstdlib>

namespace platform {

std::optional<std::filesystem::path> user_config_folder() {
  // The XDG base directory rule: a relative XDG_CONFIG_HOME is to be ignored.
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home != nullptr && std::filesystem::path(config_home).is_absolute())
    return config_home;
  const char* home = std::getenv("HOME");
  if (home != nullptr && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".config";
  return std::nullopt;
}

}  // namespace platform
