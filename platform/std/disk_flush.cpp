/*
 * Empties stdio's buffer into the kernel, then fsyncs the descriptor to disk.
 */
#include "platform/std/disk_flush.h"

#include <unistd.h>

namespace platform {

bool flush_to_disk(std::FILE* file) {
  return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

}  // namespace platform
