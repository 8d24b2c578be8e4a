#include "platform/std/disk_flush.h"

#if __has_include(<unistd.h>) && !defined(_WIN32)
#include <unistd.h>
#define METABALLS_HAVE_FSYNC 1
#endif

namespace platform {

bool flush_to_disk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef METABALLS_HAVE_FSYNC
  if (::fsync(::fileno(file)) != 0) return false;
#endif
  return true;
}

}  // namespace platform
