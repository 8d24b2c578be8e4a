#include "platform/settings_location.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/std/file_calls.h"
#include "platform/std/file_path.h"
#include "platform/std/link_target.h"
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

// The file of that name in the user's own settings folder; none where the user has none.
std::optional<std::string> own_file(const std::string& name) {
  const auto config = user_config_folder();
  if (!config) return std::nullopt;
  const fs::path file = to_file_path(name);
  try {
    return to_utf8(*config / file.stem() / file);
  } catch (const std::system_error&) {
    // A folder name that is not whole UTF-16 (Windows), which no text can spell.
    return std::nullopt;
  }
}

// A regular file that this user may read but not write: what an administrator's run left
// beside an installed copy.
bool read_only_file(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error) || may_write_file(path)) return false;
  return open_for_reading(to_utf8(path)) != nullptr;
}

}  // namespace

SettingsPlace settings_file_location(const std::string& name) {
  const auto own = own_file(name);
  const fs::path beside = to_file_path(name);
  if (!link_target(beside)) return {own.value_or(std::string()), ""};
  if (folder_takes_new_file_beside(beside) || !own) return {name, ""};
  if (something_named(to_file_path(*own)) || !something_named(beside)) return {*own, ""};
  if (read_only_file(beside)) return {*own, name};
  // Unreadable, a folder, a dangling link or a writable file: used and reported as before.
  return {name, ""};
}

void make_folders_for(const std::string& file) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path folder = to_file_path(file).parent_path();
       !folder.empty() && !fs::exists(folder, error); folder = folder.parent_path()) {
    missing.push_back(folder);
    if (folder == folder.parent_path()) break;
  }
  for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
    if (!fs::create_directory(*folder, error)) return;
    fs::permissions(*folder, fs::perms::owner_all, fs::perm_options::replace, error);
  }
}

}  // namespace platform
