#include "platform/console.h"

#include <cstdio>

#include "platform/text.h"

namespace platform {

void print_line(std::string_view latin1_line) {
  std::string line = latin1_to_utf8(latin1_line);
  line += "\r\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace platform
