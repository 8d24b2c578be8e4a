#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

// The lines of a stream, read as one byte per character: LF and NUL end a line, every CR is
// dropped wherever it stands, and the last line needs no terminator (a terminator at the very
// end adds no empty line). None when the stream fails before its end.
std::optional<std::vector<std::string>> read_lines(platform::InputStream& stream);
