#pragma once

#include <string_view>

namespace platform {

// Writes one line of Latin-1 text to standard output as UTF-8, ends it with CR LF and flushes,
// so a reader of the pipe sees each line as soon as it is printed.
void print_line(std::string_view latin1_line);

}  // namespace platform
