#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace platform {

void fill_closed_standard_streams() {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower ones are open by now, so the null device gets this very number.
    const int null_device = open("/dev/null", O_RDWR);
    if (null_device < 0) return;
    if (null_device != descriptor) {
      dup2(null_device, descriptor);
      close(null_device);
    }
  }
}

}  // namespace platform
