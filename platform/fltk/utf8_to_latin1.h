#pragma once

#include <string>

namespace platform {

// FLTK's texts are UTF-8, the program's Latin-1. Keeps the low 8 bits of each code point, so a
// character beyond Latin-1 is folded rather than dropped and the text keeps its length.
std::string utf8_to_latin1(const std::string& utf8);

}  // namespace platform
