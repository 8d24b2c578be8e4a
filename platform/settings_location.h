#pragma once

#include <string>

namespace platform {

// Where the settings file `name` is kept, asked once at start-up, after the executable's
// folder has become the current directory. `name` itself, beside the program, where something
// of that name is there already (whatever its state) or the folder lets this user create a
// file; else the file of that name in the user's own settings folder; `name` itself again
// where the user has none.
std::string settings_file_location(const std::string& name);

// Makes the folders missing on the way to `file`, each open to this user alone, so that the
// file can be created there. Where that fails, writing the file fails as it would have.
void make_folders_for(const std::string& file);

}  // namespace platform
