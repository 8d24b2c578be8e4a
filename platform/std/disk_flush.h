#pragma once

#include <cstdio>

namespace platform {

// Pushes the buffered bytes of `file` through to the disk, so that nothing done after it can
// expose content that a power loss would still take away.
bool flush_to_disk(std::FILE* file);

}  // namespace platform
