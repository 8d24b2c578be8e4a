#include "platform/console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "platform/termination.h"

namespace platform {
namespace {

// A regular file takes a write whole whatever signal arrives; pieces of this size let a
// termination request end a long listing within a moment.
constexpr std::size_t kPieceSize = 1 << 20;

}  // namespace

void write_to_standard_output(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t written =
        ::write(STDOUT_FILENO, bytes.data(), std::min(bytes.size(), kPieceSize));
    if (written == 0 || (written < 0 && errno != EINTR)) return;
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    // A pipe's reader may hold the write up; the signal that cut it short is looked at here.
    end_if_termination_requested();
  }
}

}  // namespace platform
