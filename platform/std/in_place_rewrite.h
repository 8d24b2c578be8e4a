#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/std/folder_entry.h"

namespace platform {

// New content written into the existing file that `file` holds open for reading and writing,
// for a folder that takes no new file or renames none over it; none when the old bytes cannot
// be read. The old bytes are kept, so a commit that fails half-way puts them back, and a
// rewrite dropped without commit never touched the file. Not safe against a crash: one
// during the commit can leave a mixture of the two.
std::unique_ptr<OutputFile> begin_in_place_rewrite(FilePointer file);

}  // namespace platform
