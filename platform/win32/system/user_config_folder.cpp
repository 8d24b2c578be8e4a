#include "platform/std/user_config_folder.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

std::optional<std::filesystem::path> user_config_folder() {
  // The roaming folder, so that the settings follow a user who signs in elsewhere.
  PWSTR folder = nullptr;
  std::optional<std::filesystem::path> result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder)))
    result = std::filesystem::path(folder);
  CoTaskMemFree(folder);
  return result;
}

}  // namespace platform
