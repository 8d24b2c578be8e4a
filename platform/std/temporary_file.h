#pragma once

#include <cstdio>
#include <filesystem>

#include "platform/std/folder_entry.h"

namespace platform {

// A new, empty file beside `entry` under a random name that nothing else uses, for reading and
// writing, with the permissions of `like` where given; its name in `temporary`. None where
// the folder refuses new files.
FilePointer create_temporary_beside(const FolderEntry& entry, std::FILE* like,
                                    std::filesystem::path& temporary);

}  // namespace platform
