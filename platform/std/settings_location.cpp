#include "platform/settings_location.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/std/file_path.h"
#include "platform/std/folder_entry.h"
#include "platform/std/temporary_file.h"
#include "platform/std/user_config_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Anything at all, a dangling link included.
bool something_named(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Tried rather than worked out from permissions: a read-only mount, access lists and
// Windows' protected folders all answer the same way here.
bool folder_takes_new_file_beside(const FolderEntry& entry) {
  fs::path probe;
  if (!create_temporary_beside(entry, nullptr, probe)) return false;
  entry.remove(probe);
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
bool read_only_file(const FolderEntry& entry) {
  return entry.open_existing(Access::kRead).state == FileState::kFile &&
         entry.open_existing(Access::kWrite).state != FileState::kFile;
}

}  // namespace

SettingsPlace settings_file_location(const std::string& name) {
  const auto own = own_file(name);
  const auto beside = find_entry(to_file_path(name));
  // Refused as the system's rules for shared folders would refuse it: a link of another
  // user's, or another user's file beside the program, which they could swap for a link at
  // any time or read what a save puts in.
  if (!beside || beside->open_existing(Access::kRead).state == FileState::kForeign)
    return {own.value_or(std::string()), ""};
  if (folder_takes_new_file_beside(*beside) || !own) return {name, ""};
  if (something_named(to_file_path(*own)) || !beside->something_there()) return {*own, ""};
  if (read_only_file(*beside)) return {*own, name};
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
