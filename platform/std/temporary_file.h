#pragma once

#include <cstdio>
#include <filesystem>

namespace platform {

// A new, empty file beside `target` that nothing else uses, its path in `temporary`; none
// where the folder refuses new files.
std::FILE* create_temporary_beside(const std::filesystem::path& target,
                                   std::filesystem::path& temporary);

}  // namespace platform
