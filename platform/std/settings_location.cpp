#include "platform/settings_location.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/std/temporary_file.h"
#include "platform/std/user_config_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Anything at all, a dangling link included: the file beside the program is the user's choice
// even where it cannot be read, and is reported then.
bool something_named(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Tried rather than worked out from permissions: a read-only mount, access lists and
// Windows' protected folders all answer the same way here.
bool folder_takes_new_file_beside(const fs::path& path) {
  fs::path probe;
  std::FILE* file = create_temporary_beside(path, probe);
  if (file == nullptr) return false;
  std::fclose(file);
  std::error_code error;
  fs::remove(probe, error);
  return true;
}

}  // namespace

std::string settings_file_location(const std::string& name) {
  if (something_named(name) || folder_takes_new_file_beside(name)) return name;
  const auto config = user_config_folder();
  if (!config) return name;
  const fs::path file(name);
  try {
    return (*config / file.stem() / file).string();
  } catch (const std::system_error&) {
    // A folder name that the program's narrow paths cannot spell (Windows).
    return name;
  }
}

void make_folders_for(const std::string& file) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path folder = fs::path(file).parent_path(); !folder.empty() && !fs::exists(folder, error);
       folder = folder.parent_path()) {
    missing.push_back(folder);
    if (folder == folder.parent_path()) break;
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    if (!fs::create_directory(*folder, error)) return;
    fs::permissions(*folder, fs::perms::owner_all, fs::perm_options::replace, error);
  }
}

}  // namespace platform
