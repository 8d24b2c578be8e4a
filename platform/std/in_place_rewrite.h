#pragma once

#include <filesystem>
#include <memory>

#include "platform/files.h"

namespace platform {

// New content written into the existing file at `target` itself, for a folder that takes no
// new file; none when the file cannot be both read and written. The old bytes are kept, so a
// commit that fails half-way puts them back, and a rewrite dropped without commit never
// touched the file.
std::unique_ptr<OutputFile> begin_in_place_rewrite(const std::filesystem::path& target);

}  // namespace platform
