#pragma once

#include <string_view>

namespace platform {

// Writes `bytes` to standard output as they are, in one go, so that a reader of the pipe gets
// them at once and a listing of many lines costs no more than its bytes. A termination signal
// that arrives meanwhile ends the process; a reader that went away, or no standard output at
// all, only loses the bytes.
void write_to_standard_output(std::string_view bytes);

}  // namespace platform
