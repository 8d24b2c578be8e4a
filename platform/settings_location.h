#pragma once

#include <string>

namespace platform {

// Where the settings live for this run.
struct SettingsPlace {
  // The file that is read and saved; empty where no file may be used at all.
  std::string file;
  // Empty, or a file that is only read while `file` is missing: the settings an installed copy
  // hands to a user who has none of their own yet.
  std::string seed;
};

// Where the settings file `name` is kept, asked once at start-up, after the executable's folder
// has become the current directory. Beside the program, as `name` itself, where the folder lets
// this user create a file, and where something of that name is there already (whatever its
// state) but the user has no file of their own; else the file of that name in the user's own
// settings folder, with a file beside the program that this user cannot write as its seed.
// `name` itself where the user has no settings folder. In a world-writable sticky folder, a
// link or a file beside the program that belongs neither to this user nor to the folder's
// owner is never used, whatever the system itself enforces: the user's own file is.
SettingsPlace settings_file_location(const std::string& name);

// Makes the folders missing on the way to `file`, each open to this user alone, so that the
// file can be created there. Where that fails, writing the file fails as it would have.
void make_folders_for(const std::string& file);

}  // namespace platform
