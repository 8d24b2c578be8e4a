#include "platform/console.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace platform {

// The bytes carry their own CR LF, where text mode would add a CR before each LF. A GUI
// program may have no standard output at all, and then the write fails without a word.
void write_to_standard_output(std::string_view bytes) {
  if (_fileno(stdout) >= 0) _setmode(_fileno(stdout), _O_BINARY);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

}  // namespace platform
