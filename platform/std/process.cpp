#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

void enter_executable_folder(const char* argv0) {
  std::error_code error;
  // Linux names the running executable here, links resolved; elsewhere fall back to argv[0].
  std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
  if (error) executable = std::filesystem::absolute(argv0, error);
  if (!error && executable.has_parent_path())
    std::filesystem::current_path(executable.parent_path(), error);
}

void end_process() {
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace platform
