#include "platform/std/executable_path.h"

#include <system_error>

namespace platform {

std::filesystem::path running_executable() {
  // Linux names the running executable here, links resolved.
  std::error_code error;
  std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable;
}

}  // namespace platform
