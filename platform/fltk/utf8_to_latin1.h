#pragma once

#include <string>

namespace platform {

// FLTK's texts are UTF-8, the program's Latin-1. A character beyond Latin-1 becomes "?", so
// the text keeps its length and never reads as other digits.
std::string utf8_to_latin1(const std::string& utf8);

}  // namespace platform
