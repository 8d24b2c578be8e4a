/*
 * Changes into the executable's folder, and ends the process with stdout flushed.
 */
#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/std/executable_path.h"

namespace platform {

void enter_executable_folder(const char* argv0) {
  std::error_code error;
  std::filesystem::path executable = running_executable();
  // Falls back to argv0 made absolute against the current folder when the system cannot name the
  // executable.
  if (executable.empty()) executable = std::filesystem::absolute(argv0, error);
  if (!error && executable.has_parent_path())
    std::filesystem::current_path(executable.parent_path(), error);
}

void end_process() {
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace platform
