#include "platform/std/disk_flush.h"

#include <io.h>
#include <windows.h>

namespace platform {

bool flush_to_disk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  // Windows has no fsync; without this a rename could reach the disk before the bytes.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
}

}  // namespace platform
