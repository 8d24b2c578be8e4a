#include "platform/console.h"

#include <cstdio>

#include "platform/text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace platform {
namespace {

// The lines carry their own CR LF; Windows' text mode would add a CR before each LF. A GUI
// program may have no standard output at all, and then every write fails without a word.
void write_bytes_as_they_are() {
#ifdef _WIN32
  static const bool once = [] {
    if (_fileno(stdout) >= 0) _setmode(_fileno(stdout), _O_BINARY);
    return true;
  }();
  (void)once;
#endif
}

}  // namespace

void print_line(std::string_view latin1_line) {
  write_bytes_as_they_are();
  std::string line = latin1_to_utf8(latin1_line);
  line += "\r\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace platform
